#pragma once
// The inputs of a request, declared once. A request kind (the fit at work, a
// press fit, a tolerance chain, a search) lists the inputs it takes; the
// command line makes an option of each key ("hole_material" gives
// --hole-material M), the batch reads the same keys from a JSON object and the
// Python module from keyword arguments, and every one of them hands the values
// over as texts to the kind's one builder, which checks them. So a new input is
// one row of a table, and no front end checks a value on its own.
#include <string>
#include <string_view>
#include <vector>

struct InputDeclaration {
    std::string_view Key;        // "hole_material": the JSON key and Python keyword
    std::string_view ValueName;  // "M": the value's name in the help
    std::string_view Help;       // one line for the help
};

// One value as given: a JSON number as written ("0.12"), a JSON string's
// contents, an option's argument, a Python number or string converted to text.
struct InputValue {
    std::string Key;
    std::string Text;
};
using InputValues = std::vector<InputValue>;

// Why a request could not be built: the input at fault and one sentence.
struct InputError {
    std::string Key;
    std::string Message;
};

// The option of a key: "hole_material" -> "--hole-material".
inline std::string OptionOfKey(std::string_view Key) {
    std::string Option = "--";
    for (const char c : Key) Option += c == '_' ? '-' : c;
    return Option;
}
