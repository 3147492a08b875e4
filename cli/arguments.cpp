#include "cli/arguments.h"

#include <optional>
#include <string_view>

#include "cli/find_command.h"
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

std::variant<CalcCommand, UsageError> ParseArguments(const std::vector<std::string>& AllArguments) {
    FindOptions find;
    const auto remaining = TakeFindOptions(AllArguments, find);
    if (const auto* usage = std::get_if<UsageError>(&remaining)) return *usage;
    const std::vector<std::string>& Arguments = std::get<std::vector<std::string>>(remaining);
    bool json = false;
    bool callout = false;
    std::optional<std::string> output;
    bool outputNamedNext = false;  // --output takes the next argument as its file name
    bool help = false;
    bool version = false;
    bool batch = false;
    bool list = false;
    bool optionsEnded = false;
    std::vector<std::string> operands;
    for (const std::string& argument : Arguments) {
        if (outputNamedNext) {
            output = argument;
            outputNamedNext = false;
        } else if (optionsEnded || !LooksLikeOption(argument)) {
            operands.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--json") {
            json = true;
        } else if (argument == "--callout") {
            callout = true;
        } else if (argument == "--output") {
            outputNamedNext = true;
        } else if (argument == "--help" || argument == "-h") {
            help = true;
        } else if (argument == "--version") {
            version = true;
        } else if (argument == "--batch") {
            batch = true;
        } else if (argument == "--list") {
            list = true;
        } else {
            return UsageError{"unknown option '" + argument + "'"};
        }
    }
    CalcCommand command;
    command.Json = json;
    if (help || version) {
        command.What = help ? CalcCommand::Action::Help : CalcCommand::Action::Version;
        return command;
    }
    if (outputNamedNext || (output && output->empty())) return UsageError{"--output needs a file name"};
    if (json && callout) return UsageError{"--json and --callout cannot be used together"};
    if ((batch || list || find.Find) && (callout || output)) {
        return UsageError{"--callout and --output go with one request, not with --batch, --list or --find"};
    }
    if (int{batch} + int{list} + int{find.Find} > 1) return UsageError{"--batch, --list and --find are commands of their own; give one"};
    if (find.Find) return FindCommandOf(Words(operands), find, json);
    if (batch) {
        if (!operands.empty()) return UsageError{"--batch reads its requests from standard input, not '" + operands[0] + "'"};
        command.What = CalcCommand::Action::Batch;
        return command;
    }
    if (list) {
        if (operands.size() != 1) return UsageError{"--list needs one size"};
        command.What = CalcCommand::Action::List;
        command.Request.SizeText = operands[0];
        return command;
    }
    auto parsed = RequestOf(operands);
    if (auto* usage = std::get_if<UsageError>(&parsed)) return *usage;
    command.Request = std::get<ComputeRequest>(parsed);
    command.Callout = callout;
    command.OutputPath = output.value_or(std::string());
    return command;
}
