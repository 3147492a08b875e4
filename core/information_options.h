#pragma once
// --help and --version, answered before the window toolkit starts so that they
// work without a display. Every other argument is left to the toolkit, as it
// always was.
#include <optional>
#include <string>

// The text to print for the first --help or --version among the arguments
// (argv[0] is the program), or nothing when neither is there. Arguments after
// "--" are not options.
std::optional<std::string> InformationText(int argc, const char* const* argv);
