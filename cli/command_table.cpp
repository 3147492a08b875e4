/*
 * Builds one table of option rows and derives from it which row an argument means, which names go
 * with a command, what --help prints and what the bash completion declares. BuildRows joins
 * literal rows with rows made from the input declarations in core/, and CommandOptions keeps the
 * result for the rest of the run. The lookups and text builders walk the table from its start, so
 * row order decides the order of the help and of the name lists. Rows are tied to commands and
 * usage lines by equal strings in GoesWith, so a changed spelling drops the tie without a compile
 * error.
 */
#include "cli/command_table.h"

#include <algorithm>

#include "core/fit_query_builder.h"
#include "core/press_request.h"
#include "core/work_request.h"

namespace {

using Kind = OptionRow::Kind;

// The other row builders start from this one: What keeps its default Kind::Flag until they
// overwrite it, and ValueName stays empty.
OptionRow Flag(std::string name, std::string help) {
    OptionRow row;
    row.Name = std::move(name);
    row.Help = std::move(help);
    return row;
}

OptionRow Command(std::string name, CalcAction action, std::string operands, std::string help) {
    OptionRow row = Flag(std::move(name), std::move(help));
    row.What = Kind::Command;
    row.Action = action;
    row.ValueName = std::move(operands);
    return row;
}

std::vector<OptionRow> BuildRows() {
    std::vector<OptionRow> rows;
    rows.push_back(Flag("--json",
                        "write one JSON object, numbers in millimetres with a point;\n"
                        "without a result: {\"error\": {\"code\": ..., \"message\": ...}}"));
    rows.push_back(Command("--list", CalcAction::List, "SIZE", "list the hole and shaft classes with a value at SIZE"));
    rows.push_back(Command("--find", CalcAction::Find, "",
                           "list the fits whose clearance at SIZE lies within MIN..MAX mm\n"
                           "(negative: interference), recommended fits first, then fits of\n"
                           "preferred, of normal and of other classes, coarser grades first"));
    // The temporary vector lives until the loop ends, so its rows can be moved out instead of
    // copied.
    for (OptionRow& row : InputOptions(kFitQueryOptions, "--find")) rows.push_back(std::move(row));
    // The search's switches are flags: given, the input is "true".
    for (const InputDeclaration& input : kFitQueryFlags) {
        OptionRow row = Flag(OptionOfKey(input.Key), std::string(input.Help));
        row.GoesWith = "--find";
        row.InputKey = input.Key;
        rows.push_back(std::move(row));
    }
    rows.push_back(Command("--press", CalcAction::Press, "",
                           "the press fit of HOLE/SHAFT by Lam\u00e9's elastic theory (DIN 7190):\n"
                           "joint pressure, holding force and torque, press-in force, stresses"));
    // The fit at work's and the press fit's inputs go with a fit, --press and --find.
    for (OptionRow& row : InputOptions(PressInputs(), "")) rows.push_back(std::move(row));
    for (OptionRow& row : InputOptions(WorkInputs(), "")) rows.push_back(std::move(row));
    for (OptionRow& row : InputOptions(LoadInputs(), "")) rows.push_back(std::move(row));
    rows.push_back(Command("--materials", CalcAction::Materials, "",
                           "list the materials of --hole-material and --shaft-material"));
    rows.push_back(Command("--batch", CalcAction::Batch, "",
                           "read requests from standard input, one a line (\"50 H7/g6\" or\n"
                           "{\"size\": 50, \"class\": \"H7/g6\"}), and answer each with one\n"
                           "JSON object a line, with \"line\": N"));
    // The operand has to read exactly FILE: CompletionDeclarations compares it to put --stack
    // among the valued and file names instead of the plain commands.
    rows.push_back(Command("--stack", CalcAction::Stack, "FILE",
                           "a tolerance chain read from FILE ('-': standard input), a JSON\n"
                           "object {\"rows\": [...], \"limits\": {...}} or a CSV file with a\n"
                           "header (name,size,class,nominal,upper,lower,sign,distribution):\n"
                           "its nominal, mean, worst case, RSS, Monte Carlo and each row's\n"
                           "share; in a batch, {\"stack\": {...}} lines"));
    OptionRow callout = Flag("--callout", "write the drawing's callout, one line per side (\u00d850 H7 (+0.025/0))");
    // OneRequest is no command's name, so HelpText appends this row to no usage line; the synopsis
    // spells out --callout and --output by hand.
    callout.GoesWith = OneRequest;
    callout.Excludes = "--json";
    rows.push_back(std::move(callout));
    OptionRow output = Flag("--output",
                            "write the sheet of results (figures and diagram) to FILE,\n"
                            "as SVG, PNG or PDF by its extension; alone, print nothing");
    output.What = Kind::Valued;
    output.ValueName = "FILE";
    output.GoesWith = OneRequest;
    output.MissingValue = "--output needs a file name";
    rows.push_back(std::move(output));
    OptionRow help = Command("--help", CalcAction::Help, "", "show this help and exit");
    help.Alias = "-h";
    rows.push_back(std::move(help));
    rows.push_back(Command("--version", CalcAction::Version, "", "show the version and exit"));
    return rows;
}

// The second string must equal a GoesWith value for options to be appended. The --press line
// leaves it empty because the press inputs have an empty GoesWith, and so names its options in the
// text.
constexpr UsageLine kUsageLines[] = {
    {"[--json] SIZE CLASS", ""},
    {"[--json] SIZE HOLE/SHAFT", ""},
    {"[--json] --list SIZE", "--list"},
    {"--batch < REQUESTS", "--batch"},
    {"--callout SIZE CLASS|HOLE/SHAFT", ""},
    {"--output FILE [--json|--callout] SIZE CLASS|HOLE/SHAFT", ""},
    {"[--json] --find SIZE MIN MAX", "--find"},
    {"[--json] --stack FILE", "--stack"},
    {"[--json] --press SIZE HOLE/SHAFT --hub-diameter D --length L", ""},
    {"[--json] --materials", ""},
};

constexpr std::string_view kDescription =
    "ISO 286 limits and fits and ISO 2768-1 general tolerances, as the pasmir window\n"
    "computes them.\n"
    "\n"
    "  SIZE         nominal size in millimetres, with a decimal point or comma\n"
    "  CLASS        a hole class (capitals: H7, JS6, ZC11), a shaft class (lower\n"
    "               case: g6, js5, zc11), or a general-tolerance class: f, m, c, v\n"
    "  HOLE/SHAFT   a fit of a hole class and a shaft class (H7/g6)\n"
    "The size and the classes may also be one word or one quoted argument\n"
    "(50H7/g6, \"50 H7/g6\"). A size that begins with '-' follows '--'.\n"
    "\n";

constexpr std::string_view kExitStatus =
    "\n"
    "Exit status: 0 with a result (for --batch: for every line); 1 when there is no\n"
    "result (the message is on standard error; --find lists the nearest misses);\n"
    "2 for a command line that is not understood.\n";

// The help's label of an option: its alias, its name, and the value or the
// operands it takes when they are named in capitals.
std::string HelpLabel(const OptionRow& row) {
    std::string label = row.Alias.empty() ? row.Name : row.Alias + ", " + row.Name;
    // A value name such as FILE gives "--output FILE", while a choice like hole|shaft|both leaves
    // the bare option name, which keeps the label short.
    if (!row.ValueName.empty() && !IsChoiceOfWords(row.ValueName)) label += " " + row.ValueName;
    return label;
}

// The help's column of texts begins after the label's 11 characters and two spaces.
constexpr std::size_t kLabelWidth = 11;
// Two blanks, the label and two blanks again make 15, the indent of continuation lines; it has to
// match the entry HelpEntry puts together.
constexpr std::size_t kTextColumn = 2 + kLabelWidth + 2;

// Only shorter labels are padded, since resize would cut a longer one. "--output FILE" has 13
// characters, so its first text line starts at column 17 and its further lines at 15.
std::string HelpEntry(const OptionRow& row) {
    std::string label = HelpLabel(row);
    if (label.size() < kLabelWidth) label.resize(kLabelWidth, ' ');
    std::string entry = "  " + label + "  ";
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = row.Help.find('\n', start);
        // The last piece has no line break of its own, so it runs to the end of Help; each piece
        // gets one here.
        entry += row.Help.substr(start, end == std::string::npos ? std::string::npos : end - start) + "\n";
        if (end == std::string::npos) break;
        entry += std::string(kTextColumn, ' ');
        start = end + 1;
    }
    return entry;
}

std::string Spaced(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

}  // namespace

// Built at the first call and const from then on, so the row pointers that OptionOf and
// CommandNamed return stay valid while the program runs.
const std::vector<OptionRow>& CommandOptions() {
    static const std::vector<OptionRow> rows = BuildRows();
    return rows;
}

std::vector<OptionRow> InputOptions(std::span<const InputDeclaration> Inputs, std::string_view GoesWith) {
    std::vector<OptionRow> rows;
    for (const InputDeclaration& input : Inputs) {
        OptionRow row = Flag(OptionOfKey(input.Key), std::string(input.Help));
        row.What = Kind::Valued;
        row.ValueName = input.ValueName;
        row.GoesWith = GoesWith;
        row.InputKey = input.Key;
        rows.push_back(std::move(row));
    }
    return rows;
}

// Returns the row only; splitting the value off "--output=FILE" is left to the caller. "--output="
// matches too, with nothing after the sign, whereas "--json=1" finds no row because a flag takes
// no value.
const OptionRow* OptionOf(std::string_view Argument) {
    for (const OptionRow& row : CommandOptions()) {
        if (Argument == row.Name || (!row.Alias.empty() && Argument == row.Alias)) return &row;
        // The length test comes first so that the index after the name stays inside Argument; the
        // '=' test then keeps "--outputs" from passing as --output.
        if (row.What == Kind::Valued && Argument.size() > row.Name.size() && Argument.starts_with(row.Name) &&
            Argument[row.Name.size()] == '=') {
            return &row;
        }
    }
    return nullptr;
}

// Aliases are not looked at, so "-h" gives nullptr here although OptionOf finds it; flags and
// valued options give nullptr as well.
const OptionRow* CommandNamed(std::string_view Name) {
    for (const OptionRow& row : CommandOptions()) {
        if (row.What == Kind::Command && row.Name == Name) return &row;
    }
    return nullptr;
}

std::span<const UsageLine> UsageLines() { return kUsageLines; }

bool IsChoiceOfWords(std::string_view ValueName) {
    // The empty test is needed because all_of is true for an empty range. One lower-case word
    // alone counts as a choice, while a capital, digit or blank makes the answer false.
    return !ValueName.empty() && std::all_of(ValueName.begin(), ValueName.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || c == '|' || c == '-';
    });
}

std::string NamesJoined(const std::vector<std::string>& Names, std::string_view Last) {
    std::string text;
    for (std::size_t i = 0; i < Names.size(); ++i) {
        // Last stands only before the final name: of three names the second gets ", " and the
        // third " and ". A single name comes out alone, and no names give an empty text.
        if (i > 0) text += i + 1 == Names.size() ? " " + std::string(Last) + " " : ", ";
        text += Names[i];
    }
    return text;
}

std::vector<std::string> CommandNames() {
    std::vector<std::string> names;
    for (const OptionRow& row : CommandOptions()) {
        if (row.What == Kind::Command && row.Action != CalcAction::Help && row.Action != CalcAction::Version) {
            names.push_back(row.Name);
        }
    }
    return names;
}

// An empty Command returns the rows tied to nothing, the commands themselves among them;
// OneRequest returns --callout and --output.
std::vector<std::string> OptionsGoingWith(std::string_view Command) {
    std::vector<std::string> names;
    for (const OptionRow& row : CommandOptions()) {
        if (row.GoesWith == Command) names.push_back(row.Name);
    }
    return names;
}

std::string HelpText() {
    std::string help;
    for (const UsageLine& line : UsageLines()) {
        // Both prefixes are 19 characters wide, so the synopsis lines align; the text is empty
        // only before the first.
        help += help.empty() ? "Usage: pasmir-calc " : "       pasmir-calc ";
        help += line.Text;
        // Without this test an empty Command would equal the empty GoesWith of --json and of the
        // commands, and they would all be appended to the line.
        if (!line.Command.empty()) {
            for (const OptionRow& row : CommandOptions()) {
                // The raw ValueName is used, so choices left out of the labels below do show in
                // the synopsis.
                if (row.GoesWith == line.Command) help += " [" + row.Name + (row.ValueName.empty() ? "" : " " + row.ValueName) + "]";
            }
        }
        help += "\n";
    }
    help += kDescription;
    for (const OptionRow& row : CommandOptions()) help += HelpEntry(row);
    return help + std::string(kExitStatus);
}

std::string CompletionDeclarations() {
    std::vector<std::string> options, valued, commands, files, choices;
    for (const OptionRow& row : CommandOptions()) {
        // Name and alias go through the same sorting, so "-h" lands among the options and the
        // commands just as --help does.
        for (const std::string& name : {row.Name, row.Alias}) {
            if (name.empty()) continue;
            options.push_back(name);
            // A command whose operand is a file (--stack FILE) completes it as an option's value.
            const bool fileCommand = row.What == Kind::Command && row.ValueName == "FILE";
            if (row.What == Kind::Command && !fileCommand) commands.push_back(name);
            // Plain flags and commands without a file operand end here; what follows concerns
            // names that take a value.
            if (row.What != Kind::Valued && !fileCommand) continue;
            valued.push_back(name);
            if (row.ValueName == "FILE") files.push_back(name);
            if (IsChoiceOfWords(row.ValueName)) {
                // A copy, because the table's rows are const: hole|shaft|both becomes 'hole shaft
                // both' under the option's name.
                std::string words = row.ValueName;
                std::replace(words.begin(), words.end(), '|', ' ');
                choices.push_back("[" + name + "]='" + words + "'");
            }
        }
    }
    // The end-of-options mark has no row in the table, so it is added by hand.
    options.push_back("--");
    // The valued, commands and files lists carry a blank at both ends, so every name in them, the
    // first and last included, stands between blanks and can be matched whole.
    return "    local options='" + Spaced(options) + "'\n" +
           "    local valued=' " + Spaced(valued) + " '\n" +
           "    local commands=' " + Spaced(commands) + " '\n" +
           "    local files=' " + Spaced(files) + " '\n" +
           "    local -A choices=(" + Spaced(choices) + ")\n";
}
