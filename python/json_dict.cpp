#include "python/json_dict.h"

namespace py = pybind11;

namespace {

// Kept for the life of the process and never released: a reference dropped
// after the interpreter has begun to finalise would touch a Python object.
PyObject* Loads = nullptr;

}  // namespace

void ImportJsonReader() {
    if (Loads != nullptr) return;
    py::object loads = py::module_::import("json").attr("loads");
    Loads = loads.release().ptr();
}

py::object JsonDict(const std::string& Json) {
    return py::reinterpret_borrow<py::object>(Loads)(Json);
}
