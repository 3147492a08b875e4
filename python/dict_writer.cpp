#include "python/dict_writer.h"

#include <charconv>
#include <cstdio>
#include <stdexcept>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/utf8_sequence.h"

namespace py = pybind11;

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// JSON's number: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?. Whole: no
// fraction and no exponent, which json.loads reads as an int.
bool IsJsonNumber(std::string_view text, bool& whole) {
    std::size_t at = 0;
    const auto digits = [&] {
        const std::size_t from = at;
        while (at < text.size() && IsDigit(text[at])) ++at;
        return at > from;
    };
    if (at < text.size() && text[at] == '-') ++at;
    if (at < text.size() && text[at] == '0') {
        ++at;
    } else if (!digits()) {
        return false;
    }
    whole = true;
    if (at < text.size() && text[at] == '.') {
        ++at;
        if (!digits()) return false;
        whole = false;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        if (!digits()) return false;
        whole = false;
    }
    return at == text.size();
}

// Text with each byte that is no UTF-8 replaced by the four characters the
// JSON text writes for it, so that the whole is UTF-8.
std::string WithBytesShown(std::string_view text) {
    std::string shown;
    shown.reserve(text.size() + 8);
    while (!text.empty()) {
        std::uint32_t codePoint = 0;
        const std::size_t length = Utf8SequenceAt(text, codePoint);
        if (length == 0) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(text[0]));
            shown += escape;
            text.remove_prefix(1);
        } else {
            shown.append(text.substr(0, length));
            text.remove_prefix(length);
        }
    }
    return shown;
}

bool IsUtf8(std::string_view text) {
    while (!text.empty()) {
        std::uint32_t codePoint = 0;
        const std::size_t length = Utf8SequenceAt(text, codePoint);
        if (length == 0) return false;
        text.remove_prefix(length);
    }
    return true;
}

PyObject* Decoded(std::string_view utf8) {
    return PyUnicode_DecodeUTF8(utf8.data(), static_cast<Py_ssize_t>(utf8.size()), "strict");
}

// A number text with a NUL after it, which Python's readers need; a short
// one (every figure but a size typed with very many digits) on the stack.
class TerminatedText {
public:
    explicit TerminatedText(std::string_view text) : size_(text.size()) {
        if (size_ < sizeof small_) {
            text.copy(small_, size_);
            small_[size_] = '\0';
        } else {
            large_.assign(text);
        }
    }
    const char* Begin() const { return size_ < sizeof small_ ? small_ : large_.c_str(); }
    const char* End() const { return Begin() + size_; }

private:
    std::size_t size_;
    char small_[48];
    std::string large_;
};

// The answers' keys are a few dozen names, so the str of each is kept once
// made, its hash with it, in a table indexed by the name's own hash (FNV-1a: a
// name is a few bytes), looked for in a few places from there; when those are
// taken by other names, the first is given to the new one. Only used with the
// interpreter's lock held, which orders every use of it; a key's reference is
// never dropped at the process's end (a reference dropped after the
// interpreter has begun to finalise would touch a Python object).
constexpr std::size_t KeyPlaces = 512;
constexpr std::size_t KeyProbes = 4;
PyObject* KeptKeys[KeyPlaces + KeyProbes] = {};

std::size_t KeyPlace(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash % KeyPlaces;
}

bool IsKey(PyObject* key, std::string_view name) {
    return static_cast<std::size_t>(PyUnicode_GET_LENGTH(key)) == name.size() &&
           std::memcmp(PyUnicode_DATA(key), name.data(), name.size()) == 0;
}

PyObject* KeyObject(std::string_view name) {
    PyObject** const places = KeptKeys + KeyPlace(name);
    std::size_t free = 0;
    for (std::size_t probe = 0; probe < KeyProbes; ++probe) {
        if (places[probe] == nullptr) {
            free = probe;
            break;
        }
        if (IsKey(places[probe], name)) return Py_NewRef(places[probe]);
    }
    PyObject* const key = TextObject(name);
    // Only a key of ASCII characters is kept: its characters are its bytes.
    if (key == nullptr || !PyUnicode_IS_ASCII(key)) return key;
    // Hashed once here rather than at each dict it goes into.
    if (PyObject_Hash(key) == -1) {
        Py_DECREF(key);
        return nullptr;
    }
    Py_XSETREF(places[free], Py_NewRef(key));
    return key;
}

}  // namespace

PyObject* TextObject(std::string_view Text) {
    // The texts are short: a look at every byte costs less than Python's own
    // decoding of them, which cannot show a stray byte as the JSON text does.
    for (const char c : Text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return IsUtf8(Text) ? Decoded(Text) : Decoded(WithBytesShown(Text));
        }
    }
    return PyUnicode_DecodeASCII(Text.data(), static_cast<Py_ssize_t>(Text.size()), "strict");
}

PyObject* NumberObject(std::string_view JsonText) {
    bool whole = false;
    if (!IsJsonNumber(JsonText, whole)) {
        PyErr_Format(PyExc_ValueError, "not a JSON number: %R",
                     py::str(JsonText.data(), JsonText.size()).ptr());
        return nullptr;
    }
    if (whole) {
        long long value = 0;
        const auto read = std::from_chars(JsonText.data(), JsonText.data() + JsonText.size(), value);
        if (read.ec == std::errc() && read.ptr == JsonText.data() + JsonText.size()) return PyLong_FromLongLong(value);
        // Beyond a long long: Python's own reading of the digits, as int() reads them.
        const TerminatedText digits(JsonText);
        return PyLong_FromString(digits.Begin(), nullptr, 10);
    }
    // Correctly rounded, as Python's reading that float() and so json.loads
    // use, so the same double; a magnitude beyond a double, or below its
    // smallest, is left to Python's own reading (infinite, or 0, as there).
    double quick = 0.0;
    const auto read = std::from_chars(JsonText.data(), JsonText.data() + JsonText.size(), quick);
    if (read.ec == std::errc() && read.ptr == JsonText.data() + JsonText.size()) return PyFloat_FromDouble(quick);
    const TerminatedText number(JsonText);
    char* end = nullptr;
    const double value = PyOS_string_to_double(number.Begin(), &end, nullptr);
    if (value == -1.0 && PyErr_Occurred()) return nullptr;
    if (end != number.End()) {
        PyErr_Format(PyExc_ValueError, "not a JSON number: %s", number.Begin());
        return nullptr;
    }
    return PyFloat_FromDouble(value);
}

DictWriter::~DictWriter() {
    Py_XDECREF(key_);
    Py_XDECREF(document_);
}

void DictWriter::Put(PyObject* value) {
    if (value == nullptr) throw py::error_already_set();
    if (open_.empty()) {
        if (document_ != nullptr) {
            Py_DECREF(value);
            throw std::logic_error("a document has one value at its top");
        }
        document_ = value;
        return;
    }
    const OpenContainer& container = open_.back();
    int failed = 0;
    if (container.IsList) {
        failed = PyList_Append(container.Object, value);
    } else if (key_ == nullptr) {
        Py_DECREF(value);
        throw std::logic_error("an object's member needs its key first");
    } else {
        failed = PyDict_SetItem(container.Object, key_, value);
        Py_CLEAR(key_);
    }
    Py_DECREF(value);
    if (failed != 0) throw py::error_already_set();
}

void DictWriter::Open(PyObject* container) {
    if (container == nullptr) throw py::error_already_set();
    const bool isList = PyList_CheckExact(container);
    // Put gives its reference to the container around it (or the document),
    // which keeps it alive while it is open.
    Put(container);
    open_.push_back({container, isList});
}

void DictWriter::BeginObject() { Open(PyDict_New()); }
void DictWriter::BeginArray() { Open(PyList_New(0)); }

void DictWriter::EndObject() {
    if (open_.empty() || open_.back().IsList) throw std::logic_error("no object is open");
    open_.pop_back();
}

void DictWriter::EndArray() {
    if (open_.empty() || !open_.back().IsList) throw std::logic_error("no array is open");
    open_.pop_back();
}

void DictWriter::Key(std::string_view Name) {
    PyObject* const key = KeyObject(Name);
    if (key == nullptr) throw py::error_already_set();
    Py_XSETREF(key_, key);
}

void DictWriter::Text(std::string_view Value) { Put(TextObject(Value)); }
void DictWriter::Number(std::string_view JsonText) { Put(NumberObject(JsonText)); }
void DictWriter::Boolean(bool Value) { Put(Py_NewRef(Value ? Py_True : Py_False)); }
void DictWriter::Null() { Put(Py_NewRef(Py_None)); }

py::object DictWriter::Document() {
    open_.clear();
    Py_CLEAR(key_);
    PyObject* const document = document_ != nullptr ? document_ : Py_NewRef(Py_None);
    document_ = nullptr;
    return py::reinterpret_steal<py::object>(document);
}
