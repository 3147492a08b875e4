// The Python module pasmir: the figures of pasmir-calc --json as plain dicts,
// from the data files installed with the program and the same core.
#include <pybind11/pybind11.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <variant>

#include "core/class_request.h"
#include "core/fit_query_builder.h"
#include "engine/record_file.h"
#include "python/dict_writer.h"
#include "python/exit_gate.h"
#include "python/guarded_calls.h"
#include "core/chain_sampler.h"
#include "core/fit_finder_classes.h"
#include "python/json_dict.h"
#include "python/module_location.h"
#include "python/stack_function.h"
#include "python/work_functions.h"

namespace py = pybind11;

namespace {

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

// A class or a system as UTF-8; a text that has none (it holds a lone
// surrogate) names no class, nor a system: nullopt, refused as a value.
std::optional<std::string> ClassText(py::handle text, const char* what) {
    if (!PyUnicode_Check(text.ptr())) {
        throw py::type_error(std::string(what) + " must be str, not " + Py_TYPE(text.ptr())->tp_name);
    }
    Py_ssize_t length = 0;
    const char* utf8 = PyUnicode_AsUTF8AndSize(text.ptr(), &length);
    if (utf8 != nullptr) return std::string(utf8, static_cast<std::size_t>(length));
    if (!PyErr_ExceptionMatches(PyExc_UnicodeEncodeError)) throw py::error_already_set();
    PyErr_Clear();
    return std::nullopt;
}

// The text itself as an exact str, never a subclass's own __str__ or __repr__.
py::str ExactText(py::handle text) {
    PyObject* exact = PyUnicode_FromObject(text.ptr());
    if (exact == nullptr) throw py::error_already_set();
    return py::reinterpret_steal<py::str>(exact);
}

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

py::object Dict(const CallOutcome& outcome) {
    switch (outcome.What) {
        case CallOutcome::Kind::Result: {
            DictWriter writer;
            WriteAnswer(writer, *outcome.Answer);
            return writer.Document();
        }
        case CallOutcome::Kind::NoValue: throw py::value_error(outcome.Message);
        case CallOutcome::Kind::DataFile: RaiseDataFileError(outcome);
        case CallOutcome::Kind::Failure: break;
    }
    throw std::runtime_error(outcome.Message.empty() ? "no result" : outcome.Message);
}

bool InterpreterFinalizing() {
#if PY_VERSION_HEX >= 0x030D0000
    return Py_IsFinalizing() != 0;
#else
    return _Py_IsFinalizing() != 0;
#endif
}

// The core computes with the interpreter's lock released, so that other
// Python threads run meanwhile, each on data files of its own. The
// interpreter's lock is released and taken again by hand, not by a guard
// object: where the interpreter's exit stops the thread, nothing may be
// unwound or touched (exit_gate.h). `call` never throws.
template <class Call>
py::object Released(Call&& call) {
    if (!EnterCore()) {
        PyEval_SaveThread();
        StopThisThread();
    }
    PyThreadState* const thread = PyEval_SaveThread();
    const CallOutcome outcome = call();
    if (!MayReturnToPython() || InterpreterFinalizing()) StopThisThread();
    PyEval_RestoreThread(thread);
    ReturnedToPython();
    return Dict(outcome);
}

// `shown` gives the classes as the caller gave them, for the refusal only. A
// fit's keywords at work (python/work_functions.h) are read once the fit is one.
template <class Shown>
py::object ComputeClasses(py::handle size, const std::optional<std::string>& classes, Shown&& shown, int mode,
                          const char* refusal, const py::kwargs* atWork = nullptr, bool press = false) {
    const std::string sizeText = SizeText(size);
    const std::optional<ComputeRequest> request = classes ? ClassRequest(sizeText, *classes) : std::nullopt;
    if (!request || request->Mode != mode) {
        const py::str given = shown();
        throw py::value_error(py::repr(given).cast<std::string>() + " is not " + refusal);
    }
    if (atWork == nullptr) return Released([&] { return GuardedCompute(*request); });
    const WorkSearch work = WorkSearchOfKeywords(*atWork, sizeText, press);
    return Released([&] { return GuardedWorkCompute(*request, work); });
}

// fit() and press_fit(): the classes of a hole and a shaft.
py::object ComputeFit(py::handle size, py::handle hole, py::handle shaft, const py::kwargs& atWork, bool press) {
    const std::optional<std::string> holeText = ClassText(hole, "hole");
    const std::optional<std::string> shaftText = ClassText(shaft, "shaft");
    const std::optional<std::string> classes =
        holeText && shaftText ? std::optional<std::string>(*holeText + "/" + *shaftText) : std::nullopt;
    const auto shown = [&] { return ExactText(ExactText(hole) + py::str("/") + ExactText(shaft)); };
    return ComputeClasses(size, classes, shown, ComputeMode::ArbitraryFit, "a fit of a hole class and a shaft class",
                          &atWork, press);
}

// A real number as a double; an int too large for one is infinite, as a float
// of the same size would be.
double RealNumber(py::handle value) {
    const double number = PyFloat_AsDouble(value.ptr());
    if (number != -1.0 || !PyErr_Occurred()) return number;
    if (!PyErr_ExceptionMatches(PyExc_OverflowError)) throw py::error_already_set();
    PyErr_Clear();
    const int negative = PyObject_RichCompareBool(value.ptr(), py::int_(0).ptr(), Py_LT);
    if (negative < 0) throw py::error_already_set();
    return negative != 0 ? -HUGE_VAL : HUGE_VAL;
}

double Millimetres(py::handle value, const char* what) {
    if (PyBool_Check(value.ptr()) || PyUnicode_Check(value.ptr()) || PyBytes_Check(value.ptr())) {
        throw py::type_error(std::string(what) + " must be a real number, not " + Py_TYPE(value.ptr())->tp_name);
    }
    const double number = RealNumber(value);
    if (!std::isfinite(number)) throw py::value_error(std::string(what) + " must be finite");
    return number;
}

std::string NumberText(double value) {
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

// The search pasmir-calc --find SIZE MIN MAX --system SYSTEM --limit LIMIT
// [--all-grades] makes, built by the core's one builder of it; its refusals are
// ValueError.
FitQuery SearchOf(py::handle size, py::handle min, py::handle max, py::handle system, py::handle limit,
                  py::handle allGrades) {
    const std::string sizeText = SizeText(size);
    Millimetres(size, "size");
    const std::optional<std::string> systemWord = ClassText(system, "system");
    if (!systemWord) throw py::value_error("system must be 'hole', 'shaft' or 'both'");
    InputValues inputs{{"size", sizeText},
                       {"min", NumberText(Millimetres(min, "min"))},
                       {"max", NumberText(Millimetres(max, "max"))},
                       {"system", *systemWord}};
    if (!PyLong_Check(limit.ptr()) || PyBool_Check(limit.ptr())) {
        throw py::type_error(std::string("limit must be int, not ") + Py_TYPE(limit.ptr())->tp_name);
    }
    // Any whole number that pasmir-calc --limit takes: 0 to the largest size_t;
    // beyond it, or below 0, a bad value rather than an overflow.
    int overflow = 0;
    const long long count = PyLong_AsLongLongAndOverflow(limit.ptr(), &overflow);
    if (count == -1 && overflow == 0 && PyErr_Occurred()) throw py::error_already_set();
    if (overflow < 0 || (overflow == 0 && count < 0)) throw py::value_error("limit must be 0 (every fit) or more");
    unsigned long long whole = static_cast<unsigned long long>(count);
    if (overflow > 0) {
        whole = PyLong_AsUnsignedLongLong(limit.ptr());
        if (whole == static_cast<unsigned long long>(-1) && PyErr_Occurred()) {
            if (!PyErr_ExceptionMatches(PyExc_OverflowError)) throw py::error_already_set();
            PyErr_Clear();
            throw py::value_error("limit must be at most " + std::to_string(std::numeric_limits<std::size_t>::max()));
        }
    }
    inputs.push_back({"limit", std::to_string(whole)});
    // A bool only: 0, 1 or "yes" would be a guess at what the caller meant.
    if (!PyBool_Check(allGrades.ptr())) {
        throw py::type_error(std::string("all_grades must be bool, not ") + Py_TYPE(allGrades.ptr())->tp_name);
    }
    inputs.push_back({"all_grades", allGrades.ptr() == Py_True ? "true" : "false"});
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
    ImportJsonReader();
    // The finder's and the Monte Carlo's tables are made at their first use;
    // made here, as the module is imported, so that no thread is making them
    // when another forks (os.fork, multiprocessing), which would leave the
    // child waiting for them for ever.
    FinderClasses();
    PrepareChainDraws();
    // Each docstring begins with the signature a caller reads ("-> dict"),
    // not the generated one of Python objects.
    py::options options;
    options.disable_function_signatures();

    // Run at the interpreter's exit before it finalises (after the threads
    // that are not daemons have ended), with its lock released while waiting.
    py::module_::import("atexit").attr("register")(py::cpp_function([] {
        const py::gil_scoped_release release;
        CloseAtExit();
    }));

    const std::string dataDirectory = DataDirectoryFrom(LoadedObjectPath(), PASMIR_MODULE_DATA_DIR);
    UseDataDirectory(dataDirectory);
    m.def("data_directory", [dataDirectory] { return PathText(dataDirectory); },
          "data_directory() -> str\n\nThe directory whose pasmir.dan and t_ogolne.dan the module reads (the program's own).");

    m.def(
        "tolerance",
        [](py::object size, py::object toleranceClass) {
            const std::optional<std::string> text = ClassText(toleranceClass, "tolerance_class");
            return ComputeClasses(size, text, [&] { return ExactText(toleranceClass); }, ComputeMode::SingleField,
                                  "a hole class or a shaft class");
        },
        py::arg("size"), py::arg("tolerance_class"),
        "tolerance(size, tolerance_class) -> dict\n\n"
        "One class of a hole (\"H7\") or a shaft (\"g6\") at the nominal size in mm, every figure\n"
        "exact: {'schema': 2, 'size': 50, 'hole': {'class': 'H7', 'upper': 0.025, 'lower': 0,\n"
        "'tolerance': 0.025, 'max': 50.025, 'min': 50, 'callout': 'Ø50 H7 (+0.025/0)'}}.\n"
        "ValueError when there is no value (the window's message).");
    m.def(
        "fit",
        [](py::object size, py::object hole, py::object shaft, py::kwargs atWork) {
            return ComputeFit(size, hole, shaft, atWork, false);
        },
        py::arg("size"), py::arg("hole"), py::arg("shaft"),
        (std::string("fit(size, hole, shaft, **at_work) -> dict\n\n"
                     "A fit (\"H7\", \"g6\"): 'hole', 'shaft' and 'fit' with its clearances ('Lmax', 'Lmin')\n"
                     "or interferences ('Wmax', 'Wmin') and, signed, 'clearance_min' and 'clearance_max',\n"
                     "and 'probable' (each zone normal, sigma = T/6). ValueError when a side has no value.\n") +
         FitKeywordsHelp).c_str());
    m.def(
        "press_fit",
        [](py::object size, py::object hole, py::object shaft, py::kwargs joint) {
            return ComputeFit(size, hole, shaft, joint, true);
        },
        py::arg("size"), py::arg("hole"), py::arg("shaft"),
        (std::string("press_fit(size, hole, shaft, *, hub_diameter, length, ...) -> dict\n\n"
                     "The fit as fit() gives it, with 'press': the joint pressure, holding force and torque,\n"
                     "press-in force, stresses and safeties by Lame's elastic theory of thick-walled\n"
                     "cylinders (DIN 7190), in mm, MPa, N and N*m, as pasmir-calc --press --json writes it.\n") +
         PressFitKeywordsHelp).c_str());
    RegisterWorkFunctions(m);
    m.def(
        "general",
        [](py::object size, py::object generalClass) {
            const std::optional<std::string> text = ClassText(generalClass, "general_class");
            return ComputeClasses(size, text, [&] { return ExactText(generalClass); }, ComputeMode::GeneralTolerance,
                                  "a general class (f, m, c, v)");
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
        "order: {'schema': 2, 'size': 50, 'holes': ['A1', ...], 'shafts': ['a1', ...]}.");
    m.def(
        "find_fits",
        [](py::object size, py::object min, py::object max, py::object system, py::object limit,
           py::object allGrades) {
            const FitQuery query = SearchOf(size, min, max, system, limit, allGrades);
            return Released([&] { return GuardedFitSearch(query); });
        },
        py::arg("size"), py::arg("min"), py::arg("max"), py::arg("system") = "both", py::arg("limit") = 10,
        py::arg("all_grades") = false,
        "find_fits(size, min, max, system='both', limit=10, all_grades=False) -> dict\n\n"
        "The fits whose clearance at the size lies within min..max mm (negative: an\n"
        "interference), as pasmir-calc --find --json writes them: 'fits' (recommended\n"
        "first, coarser grades first) and 'misses': when none qualifies, the nearest\n"
        "fits; when fewer than 3 recommended or preferred fits qualify, the 3 nearest\n"
        "recommended fits outside the window.\n"
        "system: 'hole', 'shaft' or 'both'; limit 0 keeps every fit.\n"
        "all_grades (a bool, as --all-grades): False lists, outside the recommended\n"
        "fits, only grades 5 to 12 with the hole's grade equal to the shaft's or one\n"
        "coarser; True every pair of grades.");
    DefineStack(m);
}
