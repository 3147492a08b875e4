#pragma once
// pasmir-calc --stack FILE: a tolerance chain (core/chain_request.h) read from
// FILE ("-": standard input), a JSON object or a CSV file told apart by their
// contents, answered with its figures in Polish text or, with --json, as one
// JSON object (core/chain_json.h); and the batch's {"stack": {...}} lines.
#include <optional>
#include <string>
#include <string_view>

// Writes the figures; returns the exit status: 0 computed, 1 a row without a
// value, a data file that fails or a file that cannot be read, 2 a chain that
// is not understood. Nothing is written but the error when there is one.
int RunStack(const std::string& Path, bool Json, std::string_view Separator);

// The answer of a batch line that is a JSON object with a "stack" member, its
// line number first; none for any other line. Complete is cleared when the
// line has no figures.
std::optional<std::string> StackLineAnswer(std::string_view Line, std::size_t LineNumber, bool& Complete);
