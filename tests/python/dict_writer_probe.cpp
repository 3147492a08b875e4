// A module for the tests only: the same writer events given to the module's
// DictWriter and to the programs' JSON text writer, so that a test can hold
// the dict against json.loads of the text for any text and number, the bytes
// that are no UTF-8 among them, which no request of the module can reach.
#include <pybind11/pybind11.h>

#include <string>

#include "core/json_text_writer.h"
#include "python/dict_writer.h"

namespace py = pybind11;

namespace {

// Events: ("{",), ("}",), ("[",), ("]",), ("key", bytes), ("text", bytes),
// ("number", str), ("bool", bool), ("null",).
void Replay(DocumentWriter& writer, const py::list& events) {
    for (const py::handle event : events) {
        const py::tuple step = py::reinterpret_borrow<py::tuple>(event);
        const std::string what = step[0].cast<std::string>();
        if (what == "{") {
            writer.BeginObject();
        } else if (what == "}") {
            writer.EndObject();
        } else if (what == "[") {
            writer.BeginArray();
        } else if (what == "]") {
            writer.EndArray();
        } else if (what == "key") {
            writer.Key(step[1].cast<py::bytes>().cast<std::string>());
        } else if (what == "text") {
            writer.Text(step[1].cast<py::bytes>().cast<std::string>());
        } else if (what == "number") {
            writer.Number(step[1].cast<std::string>());
        } else if (what == "bool") {
            writer.Boolean(step[1].cast<bool>());
        } else if (what == "null") {
            writer.Null();
        } else {
            throw py::value_error("no such event: " + what);
        }
    }
}

}  // namespace

PYBIND11_MODULE(dict_writer_probe, m) {
    m.def("json_text", [](const py::list& events) {
        std::string json;
        JsonTextWriter writer(json);
        Replay(writer, events);
        return py::bytes(json);
    });
    m.def("document", [](const py::list& events) {
        DictWriter writer;
        Replay(writer, events);
        return writer.Document();
    });
}
