#include "cli/arguments.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <string_view>

#include "cli/find_command.h"
#include "cli/work_command.h"
#include "core/class_request.h"
#include "engine/zamiana.h"

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// An option is "-" followed by a letter or a second "-"; "-5" or "-,5" is a size.
bool LooksLikeOption(const std::string& argument) {
    return argument.size() >= 2 && argument[0] == '-' && (argument[1] == '-' || IsAsciiLetter(argument[1]));
}

std::vector<std::string> Words(const std::vector<std::string>& arguments) {
    std::vector<std::string> words;
    for (const std::string& argument : arguments) {
        std::string word;
        for (const char c : argument) {
            if (!IsSpace(c)) {
                word += c;
            } else if (!word.empty()) {
                words.push_back(word);
                word.clear();
            }
        }
        if (!word.empty()) words.push_back(word);
    }
    return words;
}

std::string Joined(const std::vector<std::string>& words, std::size_t first, std::string_view between) {
    std::string joined;
    for (std::size_t i = first; i < words.size(); ++i) {
        if (i > first) joined += between;
        joined += words[i];
    }
    return joined;
}

// The longest classes a request can name: a fit of two letters and two grade
// digits a side, "ZC18/zc18".
constexpr std::size_t MaxClassesLength = 9;

// One word holds the size and then the classes; they part at the first letter
// after which a class follows, so that "50e8" is 50 with the shaft class e8
// and "5E-3H7" is 0,005 with H7. Only the word's last few bytes can hold the
// classes, so a word of any length is split in one pass.
std::optional<ComputeRequest> SplitWord(const std::string& word) {
    const std::size_t first = word.size() > MaxClassesLength ? word.size() - MaxClassesLength : 0;
    for (std::size_t i = first; i < word.size(); ++i) {
        if (!IsAsciiLetter(word[i])) continue;
        if (auto request = ClassRequest(word.substr(0, i), std::string_view(word).substr(i))) return request;
    }
    return std::nullopt;
}

UsageError SizeNeeded(const std::string& classes) { return UsageError{"a size is needed before '" + classes + "'"}; }

// The size and the words of the classes after it.
std::variant<ComputeRequest, UsageError> FromSizeAndClasses(const std::string& size,
                                                            const std::vector<std::string>& classWords) {
    const std::string classes = Joined(classWords, 0, "");
    if (auto request = ClassRequest(size, classes)) return *request;
    const std::vector<std::string> sizeWords = Words({size});
    if (ClassRequest("", Joined(sizeWords, 0, "") + classes)) return SizeNeeded(Joined(sizeWords, 0, "") + classes);
    // A word in front of a size and its classes is the one not understood, not
    // the classes glued together from the words after it.
    const std::optional<ComputeRequest> after = classWords.size() == 1
                                                    ? SplitWord(classWords[0])
                                                    : ClassRequest(classWords[0], Joined(classWords, 1, ""));
    if (after && ParseDecimal(after->SizeText) != 0.0) {
        return UsageError{"'" + size + "' stands before a size and its class ('" + Joined(classWords, 0, " ") + "')"};
    }
    return UsageError{"'" + classes + "' is not a class, a fit (HOLE/SHAFT) or a general class"};
}

std::variant<ComputeRequest, UsageError> RequestOf(const std::vector<std::string>& operands) {
    if (operands.empty()) return UsageError{"a size and a class are needed"};
    // An argument that holds the size alone goes on as typed, blanks and all,
    // so that the size box's own rule decides whether it is a size.
    if (operands.size() >= 2 && Words({operands[0]}).size() <= 1) {
        const std::vector<std::string> classWords = Words({operands.begin() + 1, operands.end()});
        if (classWords.empty()) return UsageError{"a class is needed after the size"};
        if (Words({operands[0]}).empty()) return SizeNeeded(Joined(classWords, 0, ""));
        return FromSizeAndClasses(operands[0], classWords);
    }
    const std::vector<std::string> words = Words(operands);
    if (words.empty()) return UsageError{"a size and a class are needed"};
    if (words.size() > 1) return FromSizeAndClasses(words[0], {words.begin() + 1, words.end()});
    const std::string& word = words[0];
    if (ClassRequest("", word)) return SizeNeeded(word);
    if (auto request = SplitWord(word)) return *request;
    return UsageError{"'" + word + "' is not a size followed by a class, a fit (HOLE/SHAFT) or a general class"};
}

}  // namespace

std::variant<ComputeRequest, UsageError> RequestOfLine(std::string_view Line) {
    return RequestOf({std::string(Line)});
}

bool AsksForJson(const std::vector<std::string>& Arguments) {
    for (const std::string& argument : Arguments) {
        if (argument == "--") return false;
        if (argument == "--json") return true;
    }
    return false;
}

namespace {

// The options of a command line as given, before their checks.
struct GivenOptions {
    std::vector<const OptionRow*> Rows;               // every option given, in order, once each
    std::vector<std::pair<const OptionRow*, std::string>> Values;  // in order; the last one counts
    const OptionRow* MissingValue = nullptr;          // the first option whose value is not given
    std::optional<std::string> Unknown;               // the first argument that is no option of the table
    std::vector<std::string> Operands;

    bool Has(std::string_view name) const {
        return std::any_of(Rows.begin(), Rows.end(), [&](const OptionRow* row) { return row->Name == name; });
    }
    const std::string* Value(std::string_view name) const {
        const std::string* found = nullptr;
        for (const auto& [row, value] : Values) {
            if (row->Name == name) found = &value;
        }
        return found;
    }
};

GivenOptions TakeOptions(const std::vector<std::string>& arguments) {
    GivenOptions given;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded || !LooksLikeOption(argument)) {
            given.Operands.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        const OptionRow* row = OptionOf(argument);
        if (row == nullptr) {
            if (!given.Unknown) given.Unknown = argument;
            continue;
        }
        if (std::find(given.Rows.begin(), given.Rows.end(), row) == given.Rows.end()) given.Rows.push_back(row);
        if (row->What != OptionRow::Kind::Valued) continue;
        // The value after "=", or the next argument whatever it looks like.
        std::optional<std::string> value;
        if (argument.size() > row->Name.size()) {
            value = argument.substr(row->Name.size() + 1);
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        }
        if (value && value->empty() && !row->MissingValue.empty()) value.reset();
        if (!value) {
            if (given.MissingValue == nullptr) given.MissingValue = row;
            continue;
        }
        given.Values.emplace_back(row, std::move(*value));
    }
    return given;
}

// What stands against the table's rules of belonging: an option of a command
// without it, an option of one request beside a command, two options that
// exclude each other, two commands.
std::optional<UsageError> Misplaced(const GivenOptions& given, const std::vector<const OptionRow*>& commands) {
    for (const OptionRow* row : given.Rows) {
        if (row->GoesWith.empty() || row->GoesWith == OneRequest || given.Has(row->GoesWith)) continue;
        const std::vector<std::string> names = OptionsGoingWith(row->GoesWith);
        return UsageError{NamesJoined(names, "and") + (names.size() > 1 ? " go" : " goes") + " with " + row->GoesWith};
    }
    for (const OptionRow* row : given.Rows) {
        if (!row->Excludes.empty() && given.Has(row->Excludes)) {
            return UsageError{row->Excludes + " and " + row->Name + " cannot be used together"};
        }
    }
    if (!commands.empty()) {
        for (const OptionRow* row : given.Rows) {
            if (row->GoesWith != OneRequest) continue;
            const std::vector<std::string> names = OptionsGoingWith(OneRequest);
            return UsageError{NamesJoined(names, "and") + (names.size() > 1 ? " go" : " goes") +
                              " with one request, not with " + NamesJoined(CommandNames(), "or")};
        }
    }
    if (commands.size() > 1) {
        return UsageError{NamesJoined(CommandNames(), "and") + " are commands of their own; give one"};
    }
    return std::nullopt;
}

}  // namespace

std::variant<CalcCommand, UsageError> ParseArguments(const std::vector<std::string>& Arguments) {
    const GivenOptions given = TakeOptions(Arguments);
    if (given.Unknown) return UsageError{"unknown option '" + *given.Unknown + "'"};
    CalcCommand command;
    command.Json = given.Has("--json");
    std::vector<const OptionRow*> commands;
    for (const OptionRow* row : given.Rows) {
        if (row->What != OptionRow::Kind::Command) continue;
        // Help and version answer whatever else the line holds, help first.
        if (row->Action == CalcAction::Help || row->Action == CalcAction::Version) {
            if (command.What != CalcAction::Help) command.What = row->Action;
        } else {
            commands.push_back(row);
        }
    }
    if (command.What == CalcAction::Help || command.What == CalcAction::Version) return command;
    if (const OptionRow* row = given.MissingValue) {
        return UsageError{row->MissingValue.empty() ? row->Name + " needs a value" : row->MissingValue};
    }
    if (auto misplaced = Misplaced(given, commands)) return *misplaced;
    for (const auto& [row, value] : given.Values) {
        if (!row->InputKey.empty()) command.Inputs.push_back({row->InputKey, value});
    }
    // A flag that is a request's switch (--all-grades) gives it "true".
    for (const OptionRow* row : given.Rows) {
        if (row->What == OptionRow::Kind::Flag && !row->InputKey.empty()) command.Inputs.push_back({row->InputKey, "true"});
    }
    const std::vector<std::string>& operands = given.Operands;
    switch (commands.empty() ? CalcAction::Compute : commands.front()->Action) {
        case CalcAction::Find: {
            auto find = FindCommandOf(Words(operands), OtherInputsAmong(command.Inputs), command.Json);
            if (auto* found = std::get_if<CalcCommand>(&find)) {
                found->Inputs = command.Inputs;
            }
            return find;
        }
        case CalcAction::Batch:
            if (!operands.empty()) return UsageError{"--batch reads its requests from standard input, not '" + operands[0] + "'"};
            command.What = CalcAction::Batch;
            return command;
        case CalcAction::Stack:
            if (operands.size() != 1) return UsageError{"--stack needs one file ('-': standard input)"};
            command.What = CalcAction::Stack;
            command.StackPath = operands[0];
            return command;
        case CalcAction::List:
            if (operands.size() != 1) return UsageError{"--list needs one size"};
            command.What = CalcAction::List;
            command.Request.SizeText = operands[0];
            return command;
        case CalcAction::Materials:
            if (!operands.empty()) return UsageError{"--materials takes no operand, not '" + operands[0] + "'"};
            command.What = CalcAction::Materials;
            return command;
        case CalcAction::Press: command.What = CalcAction::Press; break;
        default: break;
    }
    auto parsed = RequestOf(operands);
    if (auto* usage = std::get_if<UsageError>(&parsed)) return *usage;
    command.Request = std::get<ComputeRequest>(parsed);
    command.Callout = given.Has("--callout");
    if (const std::string* output = given.Value("--output")) command.OutputPath = *output;
    return command;
}
