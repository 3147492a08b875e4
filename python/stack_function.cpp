/*
 * Turns the Python arguments of stack() into plain text inputs, has the core build and compute the
 * tolerance chain from them, and hands the JSON answer back as a Python object. Argument types are
 * checked first, while the interpreter's lock is held, and what they yield holds no Python
 * objects. The lock is then released for the lookup and the computation. Errors of the core come
 * back as a value and are raised as Python exceptions once the lock is held again.
 */
#include "python/stack_function.h"

#include <charconv>
#include <cmath>
#include <string>
#include <variant>

#include "core/chain_json.h"
#include "core/chain_request.h"
#include "core/tolerance_chain.h"
#include "python/guarded_calls.h"

namespace py = pybind11;

namespace {

std::string TypeName(py::handle value) { return Py_TYPE(value.ptr())->tp_name; }

// A value as the chain's builder takes it: a text as it is, a whole number in
// its digits, a float in the fewest digits that read back as the same double.
std::string ValueText(py::handle value, const std::string& what) {
    if (PyUnicode_Check(value.ptr())) return value.cast<std::string>();
    // Must come before the int test: bool is a subclass of int, so True would pass PyLong_Check
    // and go on as the text "True".
    if (PyBool_Check(value.ptr()) || value.is_none())
        throw py::type_error(what + " must be a number or a str, not " + TypeName(value));
    if (PyLong_Check(value.ptr())) return py::str(value).cast<std::string>();
    if (PyFloat_Check(value.ptr())) {
        const double number = PyFloat_AsDouble(value.ptr());
        // NaN and the infinities have the right type but no usable value, hence ValueError rather
        // than TypeError.
        if (!std::isfinite(number)) throw py::value_error(what + " must be finite");
        char text[64];
        // The shorter of plain and exponent notation is written: 50.0 gives "50", 100000.0 gives
        // "1e+05". No terminating zero is added, so the string ends at written.ptr.
        const auto written = std::to_chars(text, text + sizeof text, number);
        return std::string(text, written.ptr);
    }
    // Only int, float and their subclasses count as numbers here; a Decimal is refused although it
    // has __float__.
    throw py::type_error(what + " must be a number or a str, not " + TypeName(value));
}

// Gives an int's digits without converting it to a C++ integer, so nothing overflows here and no
// range is checked.
std::string WholeText(py::handle value, const char* what) {
    if (!PyLong_Check(value.ptr()) || PyBool_Check(value.ptr()))
        throw py::type_error(std::string(what) + " must be int, not " + TypeName(value));
    return py::str(value).cast<std::string>();
}

ChainInputs InputsOf(py::handle rows, py::handle limits, py::handle samples, py::handle seed) {
    // A str or bytes is itself a sequence and would otherwise be taken apart by characters; a
    // tuple passes as well as a list.
    if (PyUnicode_Check(rows.ptr()) || PyBytes_Check(rows.ptr()) || !PySequence_Check(rows.ptr()))
        throw py::type_error("rows must be a list of dicts, not " + TypeName(rows));
    ChainInputs inputs;
    const py::sequence sequence = py::reinterpret_borrow<py::sequence>(rows);
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        const py::object row = sequence[i];
        // Rows count from 1 in messages: a bad size in the first one reads "row 1: 'size' must be
        // finite".
        const std::string called = "row " + std::to_string(i + 1);
        if (!PyDict_Check(row.ptr())) throw py::type_error(called + " must be a dict, not " + TypeName(row));
        ChainRowInputs rowInputs;
        for (const auto& [key, value] : py::reinterpret_borrow<py::dict>(row)) {
            if (!PyUnicode_Check(key.ptr())) throw py::type_error(called + ": a key must be a str, not " + TypeName(key));
            const std::string name = key.cast<std::string>();
            // Key names are not checked here, and a None value is a TypeError, unlike in limits.
            rowInputs.Values.push_back({name, ValueText(value, called + ": '" + name + "'")});
        }
        inputs.Rows.push_back(std::move(rowInputs));
    }
    if (!limits.is_none()) {
        if (!PyDict_Check(limits.ptr()))
            throw py::type_error("limits must be a dict of 'min' and 'max', or None, not " + TypeName(limits));
        for (const auto& [key, value] : py::reinterpret_borrow<py::dict>(limits)) {
            if (!PyUnicode_Check(key.ptr())) throw py::type_error("a key of limits must be a str, not " + TypeName(key));
            const std::string name = key.cast<std::string>();
            if (name != "min" && name != "max") throw py::value_error("limits takes 'min' and 'max', not '" + name + "'");
            // A None limit counts as not given: {'min': None, 'max': 0.1} passes on only max.
            if (value.is_none()) continue;
            inputs.Options.push_back({name, ValueText(value, "limits['" + name + "']")});
        }
    }
    inputs.Options.push_back({"samples", WholeText(samples, "samples")});
    inputs.Options.push_back({"seed", WholeText(seed, "seed")});
    return inputs;
}

py::object Stack(py::handle rows, py::handle limits, py::handle samples, py::handle seed) {
    const ChainInputs inputs = InputsOf(rows, limits, samples, seed);
    // Declared outside the block so that the outcome survives it and is read with the lock held.
    std::variant<Chain, ChainError> built;
    std::string json;
    {
        const py::gil_scoped_release release;
        // The rows are looked up in this thread's own data files.
        WithThreadDataFiles([&] { built = BuildChain(inputs); });
        // On a ChainError json stays empty; raising has to wait, since Python's error state may
        // only be touched with the lock held.
        if (const Chain* chain = std::get_if<Chain>(&built)) json = ChainJson(ComputeChain(*chain));
    }
    if (const ChainError* error = std::get_if<ChainError>(&built)) {
        if (error->What == ChainError::Kind::DataFile) {
            // The exception carries the message alone, so its errno and filename are None.
            PyErr_SetString(PyExc_OSError, error->Message.c_str());
            throw py::error_already_set();
        }
        throw py::value_error(error->Message);
    }
    return py::module_::import("json").attr("loads")(json);
}

}  // namespace

void DefineStack(py::module_& Module) {
    Module.def(
        "stack",
        [](py::object rows, py::object limits, py::object samples, py::object seed) {
            // The parameters are plain objects, so a wrong type reaches InputsOf and gets its
            // message naming the argument.
            return Stack(rows, limits, samples, seed);
        },
        py::arg("rows"), py::arg("limits") = py::none(), py::arg("samples") = ChainDefaultSampleCount,
        py::arg("seed") = ChainDefaultSeed,
        "stack(rows, limits=None, samples=1000000, seed=1) -> dict\n\n"
        "A tolerance chain, as pasmir-calc --stack --json answers it: rows are dicts with the keys\n"
        "of a chain file's rows ({'name': 'housing', 'size': 50, 'class': 'H7', 'sign': 1},\n"
        "{'nominal': 10, 'upper': 0.05, 'lower': -0.05, 'sign': -1, 'distribution': 'uniform'},\n"
        "{'size': 120, 'general': 'm', 'sensitivity': -1}, {'size': 20, 'class': 'H7/g6'});\n"
        "limits {'min': ..., 'max': ...}. Returns 'nominal', 'mean', 'worst_case', 'rss',\n"
        "'monte_carlo' (None for samples=0) and 'rows' with each row's contributions in %.\n"
        "ValueError names the row at fault; the same seed gives the same figures everywhere.");
}
