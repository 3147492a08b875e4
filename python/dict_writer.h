#pragma once
// A DocumentWriter that builds the Python objects json.loads would give for
// the JSON text of the same members (core/json_text_writer.h), without the
// text: dicts (their keys in the members' order), lists, str, int, float,
// bool and None. A number text without '.', 'e' or 'E' is an int, any other a
// float read correctly rounded, as json.loads reads them; a text's byte that
// is no UTF-8 gives the four characters the JSON text writes for it ("\xe9").
// Used with the interpreter's lock held; a failure of Python (no memory) is
// raised as pybind11::error_already_set.
#include <pybind11/pybind11.h>

#include <string_view>
#include <vector>

#include "core/document_writer.h"

class DictWriter final : public DocumentWriter {
public:
    DictWriter() = default;
    ~DictWriter() override;
    DictWriter(const DictWriter&) = delete;
    DictWriter& operator=(const DictWriter&) = delete;

    void BeginObject() override;
    void EndObject() override;
    void BeginArray() override;
    void EndArray() override;
    void Key(std::string_view Name) override;
    void Text(std::string_view Value) override;
    void Number(std::string_view JsonText) override;
    void Boolean(bool Value) override;
    void Null() override;

    // The first value written, with everything written into it; the writer
    // holds nothing afterwards. None when nothing was written.
    pybind11::object Document();

private:
    // Puts a new reference (nullptr: Python failed) into the open container,
    // or makes it the document; the reference is the writer's to give away.
    void Put(PyObject* value);
    void Open(PyObject* container);

    struct OpenContainer {
        PyObject* Object;  // borrowed: owned by the one around it or the document
        bool IsList;
    };
    std::vector<OpenContainer> open_;
    PyObject* document_ = nullptr;
    PyObject* key_ = nullptr;
};

// The str json.loads gives for the JSON string JsonQuoted writes of Text
// (core/result_json.h); a new reference, nullptr when Python failed.
PyObject* TextObject(std::string_view Text);

// The int or float json.loads gives for a JSON number text; a new reference,
// nullptr (ValueError raised) for a text that is no JSON number.
PyObject* NumberObject(std::string_view JsonText);
