#pragma once
// pasmir-calc's commands and options, declared once. The parser
// (cli/arguments.cpp), --help, the usage errors that name commands or options,
// and the checks of the bash completion, the manual page and the README
// (tests/unit/cli_command_table_test.cpp) all read this table.
//
// To add an option: add a row to CommandOptions() in cli/command_table.cpp, in
// the place --help shows it. A flag is Kind::Flag; an option with a value is
// Kind::Valued with its ValueName ("FILE", "N"; a choice of lower-case words
// "a|b|c" is offered by the completion and kept out of the help's label), and
// takes "--name VALUE" and "--name=VALUE" alike. An option that belongs to one
// command names it in GoesWith ("--find"; OneRequest for a single request).
// An option that is an input of a request kind comes from its declaration in
// core/ (core/request_inputs.h): append InputOptions(kYourInputs, "--command")
// to the rows; its value reaches CalcCommand::Inputs as {Key, Text}, which the
// command hands to the kind's builder in core/.
//
// To add a command: a Kind::Command row with a CalcAction of its own (its
// ValueName names its operands, shown after it in the help when they are
// capitals), a line in UsageLines() for the help's synopsis (the options that
// go with it are appended to that line), a case in ParseArguments for its
// operands and one in main.cpp's switch. Then run cli_command_table_test: it
// prints the completion's declaration lines to paste into
// packaging/bash-completion/pasmir-calc and names what the manual page
// (packaging/pasmir-calc.1, SYNOPSIS and OPTIONS) and the README lack.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/request_inputs.h"

enum class CalcAction { Compute, Help, Version, Batch, List, Find, Stack, Press, Materials };

struct OptionRow {
    enum class Kind { Flag, Valued, Command };
    std::string Name;                  // "--output"
    std::string Alias;                 // "-h", or empty
    Kind What = Kind::Flag;
    CalcAction Action = CalcAction::Compute;  // a command's action
    std::string ValueName;             // Valued: the value ("FILE"); Command: its operands ("SIZE")
    std::string GoesWith;              // the command it belongs to, OneRequest, or empty: any
    std::string Help;                  // the help's lines, '\n' between them
    std::string InputKey;              // a request input's key ("limit"), or empty
    std::string MissingValue;          // the message for a value not given, an empty one included;
                                       // empty: "NAME needs a value" for one not given
    std::string Excludes;              // an option that cannot stand beside this one
};

// GoesWith of an option that goes with a single request (SIZE CLASS).
inline constexpr std::string_view OneRequest = "one request";

// Every option, in the order of --help.
const std::vector<OptionRow>& CommandOptions();

// The rows of a request kind's inputs, each a Valued option of GoesWith.
std::vector<OptionRow> InputOptions(std::span<const InputDeclaration> Inputs, std::string_view GoesWith);

// The row of an argument ("--limit", "-h"; "--limit=3" for a Valued option), or none.
const OptionRow* OptionOf(std::string_view Argument);

// The row of a command's name ("--find").
const OptionRow* CommandNamed(std::string_view Name);

// A synopsis line of --help after "pasmir-calc ", and the command whose
// options are appended to it ("" for none).
struct UsageLine {
    std::string_view Text;
    std::string_view Command;
};
std::span<const UsageLine> UsageLines();

// True when the value name is a choice of words ("hole|shaft|both").
bool IsChoiceOfWords(std::string_view ValueName);

// "--a", "--a and --b", "--a, --b and --c" (Last "or" gives "--a, --b or --c").
std::string NamesJoined(const std::vector<std::string>& Names, std::string_view Last);

// The names of the commands of their own (Kind::Command without Help and Version), in table order.
std::vector<std::string> CommandNames();

// The names of the options that go with Command.
std::vector<std::string> OptionsGoingWith(std::string_view Command);

// pasmir-calc --help.
std::string HelpText();

// The lines of packaging/bash-completion/pasmir-calc that declare the options,
// as the table gives them.
std::string CompletionDeclarations();
