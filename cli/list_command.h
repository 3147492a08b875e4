#pragma once
// pasmir-calc --list SIZE: the hole and shaft classes with a value at SIZE.
#include <string>
#include <string_view>

// Writes the listing (as text with Separator, or as JSON); returns the exit
// status: 0 listed, 1 a size the lookups do not take. A data file that fails
// raises, for the data-file frame to report.
int RunList(const std::string& SizeText, bool Json, std::string_view Separator);
