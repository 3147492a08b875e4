#pragma once
// What the programs answer, said once for every form it takes. The writers of
// an answer (a fit, a listing, the figures at work) give its members to a
// DocumentWriter; the JSON text of --json and the batch is one writer
// (core/result_json.h), the dicts of the Python module another, so the two
// cannot drift apart.
#include <string_view>

class DocumentWriter {
public:
    virtual ~DocumentWriter() = default;
    virtual void BeginObject() = 0;
    virtual void EndObject() = 0;
    virtual void BeginArray() = 0;
    virtual void EndArray() = 0;
    // The name of the open object's next member; its value follows.
    virtual void Key(std::string_view Name) = 0;
    virtual void Text(std::string_view Value) = 0;
    // A finite number as its JSON text, e.g. "50.025", "0", "-0.047", "1e+300":
    // the text is the number, so every writer gives the same value for it.
    virtual void Number(std::string_view JsonText) = 0;
    virtual void Boolean(bool Value) = 0;
    virtual void Null() = 0;

    void TextMember(std::string_view Name, std::string_view Value) {
        Key(Name);
        Text(Value);
    }
    void NumberMember(std::string_view Name, std::string_view JsonText) {
        Key(Name);
        Number(JsonText);
    }
};
