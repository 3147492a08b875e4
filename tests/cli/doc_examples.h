#pragma once
// The example commands the documentation shows and the output shown below
// each, read from the documents themselves so that an example added anywhere
// is checked without a test of its own. An example is a line "$ COMMAND" in a
// code block (Markdown: indented by four spaces or fenced; manual page: between
// .nf and .fi) whose command runs pasmir-calc; the lines that follow it, up to
// the next "$ " line or the end of the block, are what it shows.
#include <string>
#include <string_view>
#include <vector>

struct DocExample {
    std::string Where;                // "README.md:170"
    std::string Command;              // shell syntax, as typed after "$ "
    std::vector<std::string> Shown;   // the lines shown below it; none when the document shows none
};

std::vector<DocExample> MarkdownExamples(std::string_view Text, const std::string& Name);

// Roff's escapes \- \e \\ \& are read as the page prints them; any other
// escape inside an example raises std::runtime_error, so that no example is
// compared in a form the reader does not know.
std::vector<DocExample> ManPageExamples(std::string_view Text, const std::string& Name);

// True when a shell command line runs pasmir-calc (as a word of its own).
bool RunsPasmirCalc(std::string_view Command);
