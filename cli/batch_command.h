#pragma once
// pasmir-calc --batch: requests from standard input, one a line, each answered
// by one JSON object a line on standard output, in input order:
//   50 H7/g6                          the words of the command line
//   {"size": 50, "class": "H7/g6"}    or a JSON object (cli/json_request.h)
// An answer is the object --json writes for that request alone with "line": N
// first; a line that gives no result answers {"line": N, "error": {...}} and
// the batch goes on. Empty lines and lines that begin with '#' are skipped
// (they still count in N).

// Reads standard input to its end; returns the exit status: 0 when every
// request was answered with all its figures, 1 when any was not (or standard
// input could not be read, or the answers could not be written).
int RunBatch();
