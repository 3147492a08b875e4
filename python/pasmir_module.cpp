// The Python module pasmir: the figures of pasmir-calc --json as plain dicts,
// from the data files installed with the program and the same core.
#include <pybind11/pybind11.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <variant>

#include "core/class_request.h"
#include "core/fit_query_builder.h"
#include "engine/record_file.h"
#include "python/guarded_calls.h"
#include "python/module_arguments.h"
#include "python/module_location.h"
#include "python/work_functions.h"

namespace py = pybind11;

// The size as the text the compute command reads: a real number (an int, a
// float or anything with __float__, such as a CAD program's quantity) written
// with the fewest digits that read back as the same double. A text, bytes or
// a bool is no size.
std::string SizeText(py::handle size) {
    if (PyBool_Check(size.ptr()) || PyUnicode_Check(size.ptr()) || PyBytes_Check(size.ptr()) ||
        PyByteArray_Check(size.ptr())) {
        throw py::type_error("size must be a real number, not " + std::string(Py_TYPE(size.ptr())->tp_name));
    }
    double value = PyFloat_AsDouble(size.ptr());
    if (value == -1.0 && PyErr_Occurred()) {
        // An int too large for a double is a size out of every range, as the
        // same digits typed into the size box are.
        if (!PyErr_ExceptionMatches(PyExc_OverflowError)) throw py::error_already_set();
        PyErr_Clear();
        value = HUGE_VAL;
    }
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

std::string ClassText(py::handle text, const char* what) {
    if (!PyUnicode_Check(text.ptr())) {
        throw py::type_error(std::string(what) + " must be str, not " + Py_TYPE(text.ptr())->tp_name);
    }
    return text.cast<std::string>();
}

namespace {

// A path as Python's os functions give it: bytes that are no text in the
// file-system encoding stay as they are (surrogateescape), so that the path
// still names the file.
py::str PathText(const std::string& path) {
    PyObject* text = PyUnicode_DecodeFSDefaultAndSize(path.data(), static_cast<Py_ssize_t>(path.size()));
    if (text == nullptr) throw py::error_already_set();
    return py::reinterpret_steal<py::str>(text);
}

// The errno of Python's own OSError subclasses, where a data file's error has one.
std::optional<int> PosixError(int code) {
    switch (code) {
        case IoErrorCode::FileNotFound: return ENOENT;
        case IoErrorCode::TooManyOpenFiles: return EMFILE;
        case IoErrorCode::AccessDenied: return EACCES;
        default: return std::nullopt;
    }
}

[[noreturn]] void RaiseDataFileError(const CallOutcome& outcome) {
    // An operating-system error keeps its own number, written "I/O error 40";
    // the program's own file-error numbers stand for an errno only by their texts.
    const bool systemError = outcome.Message == "I/O error " + std::to_string(outcome.Code) &&
                             outcome.Code != IoErrorCode::FileNotOpen;
    const std::optional<int> posix = systemError ? std::optional<int>(outcome.Code)
                                     : outcome.Message == InOutError::TextFor(outcome.Code) ? PosixError(outcome.Code)
                                                                                             : std::nullopt;
    py::object error;
    if (posix) {
        error = py::reinterpret_steal<py::object>(PyObject_CallFunction(PyExc_OSError, "isO", *posix,
                                                                        outcome.Message.c_str(),
                                                                        PathText(outcome.File).ptr()));
    } else {
        const std::string message = outcome.Message + ": " + py::repr(PathText(outcome.File)).cast<std::string>();
        error = py::reinterpret_steal<py::object>(PyObject_CallFunction(PyExc_OSError, "s", message.c_str()));
    }
    if (!error) throw py::error_already_set();
    PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(error.ptr())), error.ptr());
    throw py::error_already_set();
}

}  // namespace

py::object Dict(const CallOutcome& outcome) {
    switch (outcome.What) {
        case CallOutcome::Kind::Result:
            if (outcome.Json.empty()) break;  // never from a request the functions make
            return py::module_::import("json").attr("loads")(outcome.Json);
        case CallOutcome::Kind::NoValue: throw py::value_error(outcome.Message);
        case CallOutcome::Kind::DataFile: RaiseDataFileError(outcome);
        case CallOutcome::Kind::Failure: break;
    }
    throw std::runtime_error(outcome.Message.empty() ? "no result" : outcome.Message);
}

namespace {

py::object ComputeClasses(py::handle size, const std::string& classes, int mode, const std::string& refusal) {
    const std::optional<ComputeRequest> request = ClassRequest(SizeText(size), classes);
    if (!request || request->Mode != mode) {
        throw py::value_error(py::repr(py::str(classes)).cast<std::string>() + " is not " + refusal);
    }
    return Released([&] { return GuardedCompute(*request); });
}

double Millimetres(py::handle value, const char* what) {
    if (PyBool_Check(value.ptr()) || PyUnicode_Check(value.ptr()) || PyBytes_Check(value.ptr())) {
        throw py::type_error(std::string(what) + " must be a real number, not " + Py_TYPE(value.ptr())->tp_name);
    }
    const double number = PyFloat_AsDouble(value.ptr());
    if (number == -1.0 && PyErr_Occurred()) throw py::error_already_set();
    if (!std::isfinite(number)) throw py::value_error(std::string(what) + " must be finite");
    return number;
}

std::string NumberText(double value) {
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

// The search pasmir-calc --find SIZE MIN MAX --system SYSTEM --limit LIMIT makes,
// built by the core's one builder of it; its refusals are ValueError.
FitQuery SearchOf(py::handle size, py::handle min, py::handle max, py::handle system, py::handle limit) {
    const std::string sizeText = SizeText(size);
    Millimetres(size, "size");
    InputValues inputs{{"size", sizeText},
                       {"min", NumberText(Millimetres(min, "min"))},
                       {"max", NumberText(Millimetres(max, "max"))},
                       {"system", ClassText(system, "system")}};
    if (!PyLong_Check(limit.ptr()) || PyBool_Check(limit.ptr())) {
        throw py::type_error(std::string("limit must be int, not ") + Py_TYPE(limit.ptr())->tp_name);
    }
    inputs.push_back({"limit", std::to_string(limit.cast<long long>())});
    auto built = BuildFitQuery(inputs);
    if (auto* query = std::get_if<FitQuery>(&built)) return *query;
    switch (std::get<FitQueryError>(built).Problem) {
        case FitQueryProblem::SizeOutside: throw py::value_error("the size lies outside 0.5 to 3150 mm");
        case FitQueryProblem::Reversed: throw py::value_error("min is greater than max");
        case FitQueryProblem::UnknownSystem: throw py::value_error("system must be 'hole', 'shaft' or 'both'");
        case FitQueryProblem::BadLimit: throw py::value_error("limit must be 0 (every fit) or more");
        default: throw py::value_error(std::get<FitQueryError>(built).Error.Message);
    }
}

}  // namespace

PYBIND11_MODULE(pasmir, m) {
    m.doc() =
        "ISO 286 limits and fits and ISO 2768-1 general tolerances, as the pasmir window and\n"
        "pasmir-calc compute them. Every function returns the object pasmir-calc --json\n"
        "writes for the same request, as a dict (millimetres).";
    m.attr("__version__") = PASMIR_VERSION;
    // Each docstring begins with the signature a caller reads ("-> dict"),
    // not the generated one of Python objects.
    py::options options;
    options.disable_function_signatures();

    const std::string dataDirectory = DataDirectoryFrom(LoadedObjectPath(), PASMIR_MODULE_DATA_DIR);
    UseDataDirectory(dataDirectory);
    m.def("data_directory", [dataDirectory] { return PathText(dataDirectory); },
          "data_directory() -> str\n\nThe directory whose pasmir.dan and t_ogolne.dan the module reads (the program's own).");

    m.def(
        "tolerance",
        [](py::object size, py::object toleranceClass) {
            const std::string text = ClassText(toleranceClass, "tolerance_class");
            return ComputeClasses(size, text, ComputeMode::SingleField, "a hole class or a shaft class");
        },
        py::arg("size"), py::arg("tolerance_class"),
        "tolerance(size, tolerance_class) -> dict\n\n"
        "One class of a hole (\"H7\") or a shaft (\"g6\") at the nominal size in mm:\n"
        "{'size': 50, 'hole': {'class': 'H7', 'upper': 0.025, 'lower': 0, 'tolerance': 0.025,\n"
        "'max': 50.025, 'min': 50, 'callout': 'Ø50 H7 (+0.025/0)'}}. ValueError when there is no\n"
        "value (the window's message).");
    RegisterWorkFunctions(m);  // fit, press_fit, materials
    m.def(
        "general",
        [](py::object size, py::object generalClass) {
            const std::string text = ClassText(generalClass, "general_class");
            return ComputeClasses(size, text, ComputeMode::GeneralTolerance, "a general class (f, m, c, v)");
        },
        py::arg("size"), py::arg("general_class"),
        "general(size, general_class) -> dict\n\n"
        "The ISO 2768-1 general tolerance of class f, m, c or v: 'general' with the fields\n"
        "of a side. ValueError below 0.5 mm or where the class has no value.");
    m.def(
        "classes",
        [](py::object size) {
            const std::string text = SizeText(size);
            return Released([&] { return GuardedClassListing(text); });
        },
        py::arg("size"),
        "classes(size) -> dict\n\n"
        "Every hole class and shaft class with a value at the size, in letter and grade\n"
        "order: {'size': 50, 'holes': ['A1', ...], 'shafts': ['a1', ...]}.");
    m.def(
        "find_fits",
        [](py::object size, py::object min, py::object max, py::object system, py::object limit) {
            const FitQuery query = SearchOf(size, min, max, system, limit);
            return Released([&] { return GuardedFitSearch(query); });
        },
        py::arg("size"), py::arg("min"), py::arg("max"), py::arg("system") = "both", py::arg("limit") = 10,
        "find_fits(size, min, max, system='both', limit=10) -> dict\n\n"
        "The fits whose clearance at the size lies within min..max mm (negative: an\n"
        "interference), as pasmir-calc --find --json writes them: 'fits' (recommended\n"
        "first, coarser grades first) and, when none qualifies, the nearest 'misses'.\n"
        "system: 'hole', 'shaft' or 'both'; limit 0 keeps every fit.");
}
