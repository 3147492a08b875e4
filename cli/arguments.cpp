#include "cli/arguments.h"

#include <optional>

#include "cli/find_command.h"
#include "core/class_request.h"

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

// One word holds the size and then the classes; they part at the first letter
// after which a class follows, so that "50e8" is 50 with the shaft class e8
// and "5E-3H7" is 0,005 with H7.
std::optional<ComputeRequest> SplitWord(const std::string& word) {
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (!IsAsciiLetter(word[i])) continue;
        if (auto request = ClassRequest(word.substr(0, i), std::string_view(word).substr(i))) return request;
    }
    return std::nullopt;
}

std::variant<CalcCommand, UsageError> RequestOf(const std::vector<std::string>& operands) {
    const std::vector<std::string> words = Words(operands);
    if (words.empty()) return UsageError{"a size and a class are needed"};
    std::optional<ComputeRequest> request;
    std::string classes;
    if (words.size() == 1) {
        request = SplitWord(words[0]);
        classes = words[0];
    } else {
        for (std::size_t i = 1; i < words.size(); ++i) classes += words[i];
        request = ClassRequest(words[0], classes);
    }
    if (!request && words.size() == 1) {
        return UsageError{"'" + classes + "' is not a size followed by a class, a fit (HOLE/SHAFT) or a general class"};
    }
    if (!request) return UsageError{"'" + classes + "' is not a class, a fit (HOLE/SHAFT) or a general class"};
    CalcCommand command;
    command.Request = *request;
    return command;
}

}  // namespace

std::variant<CalcCommand, UsageError> ParseArguments(const std::vector<std::string>& AllArguments) {
    FindOptions find;
    const auto remaining = TakeFindOptions(AllArguments, find);
    if (const auto* usage = std::get_if<UsageError>(&remaining)) return *usage;
    const std::vector<std::string>& Arguments = std::get<std::vector<std::string>>(remaining);
    bool json = false;
    bool help = false;
    bool version = false;
    bool optionsEnded = false;
    std::vector<std::string> operands;
    for (const std::string& argument : Arguments) {
        if (optionsEnded || !LooksLikeOption(argument)) {
            operands.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--json") {
            json = true;
        } else if (argument == "--help" || argument == "-h") {
            help = true;
        } else if (argument == "--version") {
            version = true;
        } else {
            return UsageError{"unknown option '" + argument + "'"};
        }
    }
    CalcCommand command;
    if (help || version) {
        command.What = help ? CalcCommand::Action::Help : CalcCommand::Action::Version;
        return command;
    }
    if (find.Find) return FindCommandOf(Words(operands), find, json);
    auto parsed = RequestOf(operands);
    if (auto* computed = std::get_if<CalcCommand>(&parsed)) computed->Json = json;
    return parsed;
}
