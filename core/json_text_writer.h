#pragma once
// A DocumentWriter that appends JSON text to a string, in the programs' one
// layout: ", " between members and elements, ": " after a key, no line break.
#include <string>
#include <string_view>

#include "core/document_writer.h"

class JsonTextWriter final : public DocumentWriter {
public:
    explicit JsonTextWriter(std::string& Out) : out_(Out) {}
    // Goes on with an object whose members Out already has, at its end (its
    // closing brace not yet written).
    static JsonTextWriter InOpenObject(std::string& Out) {
        JsonTextWriter writer(Out);
        writer.first_ = false;
        return writer;
    }

    void BeginObject() override {
        BeforeValue();
        out_ += '{';
        first_ = true;
    }
    void EndObject() override {
        out_ += '}';
        first_ = false;
    }
    void BeginArray() override {
        BeforeValue();
        out_ += '[';
        first_ = true;
    }
    void EndArray() override {
        out_ += ']';
        first_ = false;
    }
    void Key(std::string_view Name) override;
    void Text(std::string_view Value) override;
    void Number(std::string_view JsonText) override {
        BeforeValue();
        out_ += JsonText;
    }
    void Boolean(bool Value) override {
        BeforeValue();
        out_ += Value ? "true" : "false";
    }
    void Null() override {
        BeforeValue();
        out_ += "null";
    }

private:
    // No nesting is kept: a container just closed is always a member of the one
    // around it, so the writer only needs to know whether the open one is empty.
    void BeforeValue() {
        if (afterKey_) {
            afterKey_ = false;
        } else if (!first_) {
            out_ += ", ";
        }
        first_ = false;
    }
    std::string& out_;
    bool first_ = true;
    bool afterKey_ = false;
};
