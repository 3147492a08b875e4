// pasmir-calc's command table against everything that lists its options: the
// parser (every option with a value takes "--name=VALUE" as "--name VALUE"),
// the usage errors, the bash completion, the manual page and the README.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "cli/arguments.h"
#include "cli/command_table.h"

namespace {

// A file that can't be opened gives an empty string and no error of its own, so the tests below
// meet it as text that lacks what they look for.
std::string SourceFile(const std::string& name) {
    std::ifstream in(std::string(PASMIR_SOURCE_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every name and alias of the table.
std::set<std::string> TableNames() {
    std::set<std::string> names;
    for (const OptionRow& row : CommandOptions()) {
        names.insert(row.Name);
        // OptionWords never yields an empty word, so an empty alias in this set would make the
        // comparison with the manual page fail.
        if (!row.Alias.empty()) names.insert(row.Alias);
    }
    return names;
}

// The words that begin with "-" or "--" and a letter.
std::set<std::string> OptionWords(const std::string& text) {
    // An option counts only at the start of the text or after white space, a backtick, a quote, an
    // opening bracket or "|", so the hyphen inside "shaft-basis" starts none. The name ends at the
    // first character that is not a lower-case letter or a hyphen: "[-o|--output=FILE]" gives "-o"
    // and "--output".
    static const std::regex option(R"((^|[\s`"(\[|])(--?[a-z][a-z-]*))");
    std::set<std::string> words;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it) {
        words.insert((*it)[2]);
    }
    return words;
}

// The text from `from`, itself included, up to the next `to`. A missing `from` gives an empty
// string, and a missing `to` lets the section run to the end of the text.
std::string Section(const std::string& text, const std::string& from, const std::string& to) {
    const std::size_t begin = text.find(from);
    if (begin == std::string::npos) return {};
    const std::size_t end = text.find(to, begin + from.size());
    return text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

// The manual page as it prints: "\-" is a minus.
std::string ManPage() {
    std::string page = SourceFile("packaging/pasmir-calc.1");
    // The search goes on from the minus just written, which can't start another "\-", so the loop
    // moves forward and ends.
    for (std::size_t at = page.find("\\-"); at != std::string::npos; at = page.find("\\-", at)) page.replace(at, 2, "-");
    return page;
}

// The label lines of the OPTIONS section: the line after each .TP (or .TQ).
std::vector<std::string> ManOptionLabels() {
    // The newline in front of a heading ties it to the start of a line. It also makes the first
    // line read here empty, which is harmless as no label is expected yet.
    std::istringstream section(Section(ManPage(), "\n.SH OPTIONS", "\n.SH OUTPUT"));
    std::vector<std::string> labels;
    std::string line;
    bool next = false;
    while (std::getline(section, line)) {
        // The flag still speaks of the line before, so it has to be tested before the next
        // statement sets it anew from this line.
        if (next) labels.push_back(line);
        next = line == ".TP" || line == ".TQ";
    }
    return labels;
}

TEST(CommandTable, CompletionDeclaresWhatTheTableDeclares) {
    const std::string script = SourceFile("packaging/bash-completion/pasmir-calc");
    EXPECT_NE(script.find(CompletionDeclarations()), std::string::npos)
        << "packaging/bash-completion/pasmir-calc should hold these lines:\n"
        << CompletionDeclarations();
}

TEST(CommandTable, ManualPageHasEveryOptionAndNoOther) {
    std::set<std::string> documented;
    for (const std::string& label : ManOptionLabels()) {
        const std::set<std::string> words = OptionWords(label);
        documented.insert(words.begin(), words.end());
    }
    // Equal sets cover both directions: a row missing from the page and a label with no row both
    // fail. Aliases count as names here.
    EXPECT_EQ(documented, TableNames());
    const std::set<std::string> synopsis = OptionWords(Section(ManPage(), "\n.SH SYNOPSIS", "\n.SH DESCRIPTION"));
    for (const std::string& name : TableNames()) EXPECT_TRUE(synopsis.count(name)) << name << " is not in the SYNOPSIS";
    for (const std::string& name : synopsis) EXPECT_TRUE(TableNames().count(name)) << name << " is in no row";
}

TEST(CommandTable, ManualPageNamesEachValue) {
    const std::vector<std::string> labels = ManOptionLabels();
    for (const OptionRow& row : CommandOptions()) {
        if (row.ValueName.empty()) continue;
        // Whole option words are compared, not substrings: a label for "--output" must not pass
        // for an option "--out".
        const auto label = std::find_if(labels.begin(), labels.end(),
                                        [&](const std::string& l) { return OptionWords(l).count(row.Name) != 0; });
        ASSERT_NE(label, labels.end()) << row.Name;
        std::string value = row.ValueName;
        // A choice written "a|b" becomes the words "a" and "b", each looked up by itself, so the
        // page may set them apart in its own way.
        std::replace(value.begin(), value.end(), '|', ' ');
        std::istringstream words(value);
        for (std::string word; words >> word;) EXPECT_NE(label->find(word), std::string::npos) << row.Name << ": " << word;
    }
}

// Every option is somewhere in the README; the sections about pasmir-calc
// (from "Results outside the window" to "Layout") name no option it lacks.
TEST(CommandTable, ReadmeHasEveryOptionAndItsPasmirCalcSectionsNoOther) {
    const std::string readme = SourceFile("README.md");
    const std::set<std::string> anywhere = OptionWords(readme);
    for (const OptionRow& row : CommandOptions()) EXPECT_TRUE(anywhere.count(row.Name)) << row.Name << " is not in the README";
    const std::string sections = Section(readme, "\n## Results outside the window", "\n## Layout");
    // An empty section would let the loop below pass without checking a word, for instance after a
    // heading was renamed.
    ASSERT_FALSE(sections.empty());
    for (const std::string& word : OptionWords(sections)) {
        EXPECT_TRUE(TableNames().count(word)) << word << " is in the README's pasmir-calc sections, in no row";
    }
}

// A command line on which the option belongs, with the option and its value in front.
std::vector<std::string> LineWith(const OptionRow& row, std::vector<std::string> option) {
    std::vector<std::string> line = std::move(option);
    // For such a row a size and a field, "50 H7", complete the line. For the others GoesWith is
    // itself a word of the line, followed by three numbers.
    if (row.GoesWith == OneRequest || row.GoesWith.empty()) {
        line.insert(line.end(), {"50", "H7"});
    } else {
        line.insert(line.end(), {row.GoesWith, "50", "0", "0.1"});
    }
    return line;
}

std::string SampleValue(const OptionRow& row) {
    // The last word of the choice: "a|b|c" gives "c". Without a "|" rfind returns npos, npos + 1
    // wraps to 0 and the whole text is the value.
    if (IsChoiceOfWords(row.ValueName)) return row.ValueName.substr(row.ValueName.rfind('|') + 1);
    return row.ValueName == "FILE" ? "sheet.svg" : "3";
}

TEST(CommandTable, EveryValueTakesBothForms) {
    for (const OptionRow& row : CommandOptions()) {
        if (row.What != OptionRow::Kind::Valued) continue;
        const std::string value = SampleValue(row);
        const auto parted = ParseArguments(LineWith(row, {row.Name, value}));
        const auto joined = ParseArguments(LineWith(row, {row.Name + "=" + value}));
        // The message after << is built only when the assertion fails, so std::get<UsageError>
        // doesn't run, and doesn't throw, on a line that was parsed.
        ASSERT_TRUE(std::holds_alternative<CalcCommand>(parted)) << row.Name << ": " << std::get<UsageError>(parted).Message;
        ASSERT_TRUE(std::holds_alternative<CalcCommand>(joined)) << row.Name << ": " << std::get<UsageError>(joined).Message;
        const CalcCommand& a = std::get<CalcCommand>(parted);
        const CalcCommand& b = std::get<CalcCommand>(joined);
        EXPECT_EQ(a.OutputPath, b.OutputPath) << row.Name;
        ASSERT_EQ(a.Inputs.size(), b.Inputs.size()) << row.Name;
        for (std::size_t i = 0; i < a.Inputs.size(); ++i) {
            EXPECT_EQ(a.Inputs[i].Key, b.Inputs[i].Key);
            EXPECT_EQ(a.Inputs[i].Text, b.Inputs[i].Text);
        }
        // The value arrived where the command reads it.
        const bool arrived = a.OutputPath == value || std::any_of(a.Inputs.begin(), a.Inputs.end(), [&](const InputValue& v) {
                                 return v.Key == row.InputKey && v.Text == value;
                             });
        EXPECT_TRUE(arrived) << row.Name;
        // Without its value the option is refused.
        const auto bare = ParseArguments({row.Name});
        EXPECT_TRUE(std::holds_alternative<UsageError>(bare)) << row.Name;
    }
}

TEST(CommandTable, FlagsAndCommandsTakeNoValueAfterEquals) {
    for (const OptionRow& row : CommandOptions()) {
        if (row.What == OptionRow::Kind::Valued) continue;
        const auto parsed = ParseArguments(LineWith(row, {row.Name + "=1"}));
        ASSERT_TRUE(std::holds_alternative<UsageError>(parsed)) << row.Name;
        EXPECT_EQ(std::get<UsageError>(parsed).Message, "unknown option '" + row.Name + "=1'");
    }
}

TEST(CommandTable, UsageErrorsNameEveryCommand) {
    const std::vector<std::string> commands = CommandNames();
    // With fewer than two, front() and back() would not be two different commands on one line.
    ASSERT_GE(commands.size(), 2u);
    const auto two = ParseArguments({commands.front(), commands.back()});
    ASSERT_TRUE(std::holds_alternative<UsageError>(two));
    const auto withOutput = ParseArguments({commands.front(), "--output", "x.svg"});
    ASSERT_TRUE(std::holds_alternative<UsageError>(withOutput));
    for (const std::string& name : commands) {
        EXPECT_NE(std::get<UsageError>(two).Message.find(name), std::string::npos) << name;
        EXPECT_NE(std::get<UsageError>(withOutput).Message.find(name), std::string::npos) << name;
    }
}

TEST(CommandTable, HelpShowsEveryOptionAndItsLines) {
    const std::string help = HelpText();
    for (const OptionRow& row : CommandOptions()) {
        EXPECT_NE(help.find("  " + (row.Alias.empty() ? row.Name : row.Alias + ", " + row.Name)), std::string::npos) << row.Name;
        std::istringstream lines(row.Help);
        // A help text may span several lines; the "\n" requires each of them to end a line of the
        // output too.
        for (std::string line; std::getline(lines, line);) EXPECT_NE(help.find(line + "\n"), std::string::npos) << line;
    }
}

// A request kind's inputs become options named after their keys.
TEST(CommandTable, InputDeclarationsBecomeValuedOptions) {
    // The underscore of the key becomes a hyphen in the option's name, while InputKey keeps the
    // key as declared.
    constexpr InputDeclaration inputs[] = {{"hole_material", "M", "the hole's material"}};
    const std::vector<OptionRow> rows = InputOptions(inputs, OneRequest);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Name, "--hole-material");
    EXPECT_EQ(rows[0].What, OptionRow::Kind::Valued);
    EXPECT_EQ(rows[0].InputKey, "hole_material");
    EXPECT_EQ(rows[0].ValueName, "M");
}

}  // namespace
