// The documentation cannot drift: every pasmir-calc example of README.md and of
// the manual pages is run, and what it prints is what the page shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/doc_examples.h"
#include "support/run_process.h"

namespace fs = std::filesystem;

namespace {

const fs::path Source = PASMIR_SOURCE_DIR;

// Throws when the file cannot be opened, so that a missing document fails its test instead of
// reading as one without examples.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every line gets a newline, the last one too, so a program's output matches only if it ends its
// last line.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// --- The reader -------------------------------------------------------------

struct ReaderCase {
    // Becomes part of the test's name, so GoogleTest needs it unique and free of spaces and
    // punctuation.
    const char* name;
    const char* text;
    bool manPage;
    // Where is compared too, which pins the line numbering: a block's first line must get its own
    // number in the document, counted from 1.
    std::vector<DocExample> expected;
};

class DocExampleReader : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(DocExampleReader, FindsTheExamplesAndWhatTheyShow) {
    const ReaderCase& c = GetParam();
    const std::vector<DocExample> found =
        c.manPage ? ManPageExamples(c.text, "page.1") : MarkdownExamples(c.text, "README.md");
    // Stops here on a different count, so the loop below never indexes past the end of `expected`.
    ASSERT_EQ(found.size(), c.expected.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].Where, c.expected[i].Where);
        EXPECT_EQ(found[i].Command, c.expected[i].Command);
        EXPECT_EQ(found[i].Shown, c.expected[i].Shown);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Documents, DocExampleReader,
    ::testing::Values(
        ReaderCase{"IndentedBlock",
                   "Some prose with $ pasmir-calc 1 H7 in it.\n"
                   "\n"
                   "    $ pasmir-calc 50 H7/g6     # a comment\n"
                   "    $ pasmir-calc --json 50 m\n"
                   "    {\"size\": 50}\n"
                   "\n"
                   "    $ ./dev run\n"
                   "    not an example's output\n",
                   false,
                   {{"README.md:3", "pasmir-calc 50 H7/g6     # a comment", {}},
                    {"README.md:4", "pasmir-calc --json 50 m", {"{\"size\": 50}"}}}},
        ReaderCase{"FencedBlockKeepsBlankLinesInside",
                   "```\n"
                   "$ printf '50 H7\\n' | pasmir-calc --batch\n"
                   "first\n"
                   "\n"
                   "second\n"
                   "\n"
                   "```\n"
                   "    $ pasmir-calculator 1\n",
                   false,
                   {{"README.md:2", "printf '50 H7\\n' | pasmir-calc --batch", {"first", "", "second"}}}},
        ReaderCase{"ManPageEscapes",
                   ".SH EXAMPLES\n"
                   "$ pasmir-calc outside a block\n"
                   ".RS\n"
                   ".nf\n"
                   "$ pasmir\\-calc \\-\\-json 50 m\n"
                   "{\"lower\": \\-0.3, \"path\": \"a\\eb\\&\"}\n"
                   ".fi\n"
                   ".nf\n"
                   "\\fBno example here\\fP\n"
                   ".fi\n",
                   true,
                   {{"page.1:5", "pasmir-calc --json 50 m", {"{\"lower\": -0.3, \"path\": \"a\\b\"}"}}}}),
    [](const ::testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

// An example in a form the reader cannot decode is not compared as it happens
// to read: it stops the check.
TEST(DocExampleReaderRefuses, AnExampleWithAnUnknownEscape) {
    // The command contains the program's plain name, so it counts as an example and is decoded; \f
    // then raises the error.
    EXPECT_THROW(ManPageExamples(".nf\n$ pasmir-calc 50 \\fBH7\\fP\n.fi\n", "page.1"), std::runtime_error);
}

// --- The documents ----------------------------------------------------------

// pasmir-calc comes first in the search path, so that an example runs the
// program just built; the examples show a decimal point.
ProcessResult RunExample(const std::string& command, bool mergeErrors) {
    const char* path = std::getenv("PATH");
    // getenv returns null when PATH is unset, and the fallback still lets the shell find the
    // ordinary tools an example pipes through.
    const std::string searchPath = fs::path(PASMIR_CALC).parent_path().string() + ":" + (path ? path : "/usr/bin:/bin");
    // The exec line redirects the shell itself before the command starts, so every part of a
    // pipeline inherits it and both streams arrive in Out in the order they were written.
    // Appending 2>&1 to the command would cover only its last part.
    return RunProcess("/bin/sh", {"-c", (mergeErrors ? "exec 2>&1\n" : "") + command},
                      {{"LC_ALL", "C.UTF-8"}, {"PATH", searchPath}});
}

void CheckExamples(const std::vector<DocExample>& examples) {
    for (const DocExample& example : examples) {
        // Names the document, line and command in any failure below, since one test runs many
        // examples.
        SCOPED_TRACE(example.Where + ": $ " + example.Command);
        if (example.Shown.empty()) {
            // Nothing shown below it: it runs and succeeds.
            const ProcessResult r = RunExample(example.Command, false);
            EXPECT_EQ(r.ExitStatus, 0);
            EXPECT_EQ(r.Err, "");
            continue;
        }
        // What a terminal shows: standard output and standard error as they come.
        const ProcessResult r = RunExample(example.Command, true);
        // The exit status is not compared in this case, so a document may also show a request that
        // is refused, with its message as the expected text.
        EXPECT_EQ(r.Out, Joined(example.Shown));
    }
}

TEST(DocExamples, TheReadmeShowsWhatItsExamplesPrint) {
    const std::vector<DocExample> examples = MarkdownExamples(ReadFile(Source / "README.md"), "README.md");
    // With no examples the check would loop over nothing and pass.
    ASSERT_FALSE(examples.empty()) << "the reader found no example in README.md";
    CheckExamples(examples);
}

TEST(DocExamples, TheManualPagesShowWhatTheirExamplesPrint) {
    // Set when the loop meets pasmir-calc.1. If that page were moved or renamed, the loop would
    // simply not see it, and the check after the loop turns that into a failure.
    bool calcPageRead = false;
    for (const fs::directory_entry& entry : fs::directory_iterator(Source / "packaging")) {
        if (entry.path().extension() != ".1") continue;
        const std::string name = entry.path().filename().string();
        const std::vector<DocExample> examples = ManPageExamples(ReadFile(entry.path()), name);
        if (name == "pasmir-calc.1") {
            calcPageRead = true;
            // Only this page must have examples; another page may have none, but those it has are
            // run as well.
            EXPECT_FALSE(examples.empty()) << "the reader found no example in pasmir-calc.1";
        }
        CheckExamples(examples);
    }
    EXPECT_TRUE(calcPageRead);
}

}  // namespace
