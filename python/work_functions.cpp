// The fit at work's and the press fit's keywords, named as the batch's keys,
// handed as texts to the core's one builder (core/press_fit_filter.h), and
// pasmir.materials: the objects pasmir-calc --json writes for the same requests.
#include "python/work_functions.h"

#include <charconv>
#include <optional>
#include <string>

#include "core/press_request.h"
#include "core/work_json.h"
#include "core/work_request.h"
#include "python/dict_writer.h"

namespace py = pybind11;

namespace {

bool Takes(std::span<const InputDeclaration> inputs, std::string_view key) {
    for (const InputDeclaration& input : inputs) {
        if (input.Key == key) return true;
    }
    return false;
}

// A keyword's value as the text the builder reads: a str as it is, a real
// number (int, float, anything with __float__) in the fewest digits that read
// back as the same double. A bool or bytes is no value.
std::string ValueText(py::handle value, const std::string& key) {
    if (PyUnicode_Check(value.ptr())) return value.cast<std::string>();
    const auto refuse = [&] {
        return py::type_error(key + " must be a number or str, not " + Py_TYPE(value.ptr())->tp_name);
    };
    if (PyBool_Check(value.ptr()) || PyBytes_Check(value.ptr()) || PyByteArray_Check(value.ptr())) throw refuse();
    const double number = PyFloat_AsDouble(value.ptr());
    if (number == -1.0 && PyErr_Occurred()) {
        if (!PyErr_ExceptionMatches(PyExc_TypeError)) throw py::error_already_set();
        PyErr_Clear();
        throw refuse();
    }
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, number);
    return std::string(text, written.ptr);
}

// The builder words its refusals for the command line ("--hole-temp: ..."); a
// Python caller reads the keyword's name instead.
std::string KeywordMessage(const InputError& error) {
    std::string message = error.Message;
    for (const auto* inputs : {&WorkInputs(), &PressInputs(), &LoadInputs()}) {
        for (const InputDeclaration& input : *inputs) {
            const std::string option = OptionOfKey(input.Key);
            for (std::size_t at = message.find(option); at != std::string::npos; at = message.find(option, at)) {
                // "--temp" inside "--temperature" does not occur: the options are whole words here.
                message.replace(at, option.size(), input.Key);
            }
        }
    }
    return message;
}

}  // namespace

const char* const FitKeywordsHelp =
    "Keywords of the fit at work (each None or left out for none): hole_material and\n"
    "shaft_material (a key of materials() or 'alpha=...[,E=...,nu=...,Re=...]'), hole_temp,\n"
    "shaft_temp, temp (both parts) in deg C, assembly_clearance in mm; with any of them the\n"
    "dict gains 'work' and, for a fit with interference, 'assembly'.";
const char* const PressFitKeywordsHelp =
    "Keywords: hub_diameter and length (required, mm), shaft_bore (mm, 0: solid), friction\n"
    "(default 0.12), press_friction, rz_bore and rz_shaft (um), and fit()'s keywords.";

WorkSearch WorkSearchOfKeywords(const py::kwargs& Keywords, const std::string& SizeText, bool Press) {
    InputValues inputs;
    for (const auto& [name, value] : Keywords) {
        const std::string key = py::str(name).cast<std::string>();
        if (!Takes(WorkInputs(), key) && !(Press && Takes(PressInputs(), key))) {
            throw py::type_error(std::string(Press ? "press_fit" : "fit") + "() got an unexpected keyword argument '" +
                                 key + "'");
        }
        if (value.is_none()) continue;
        inputs.push_back({key, ValueText(value, key)});
    }
    // A size that is no number is the compute command's to refuse.
    const double nominal = InputNumber(SizeText).value_or(0.0);
    WorkSearchBuild built = BuildWorkSearch(inputs, nominal, Press);
    if (!built.Request) throw py::value_error(KeywordMessage(built.Error));
    return *built.Request;
}

void RegisterWorkFunctions(py::module_& Module) {
    Module.def(
        "materials",
        [] {
            DictWriter writer;
            writer.BeginObject();
            WriteMaterialsMembers(writer);
            writer.EndObject();
            return writer.Document();
        },
        "materials() -> dict\n\n"
        "{'materials': [{'key', 'name', 'alpha', 'E', 'nu', 'Re', 'source'}, ...]}: the table of\n"
        "fit()'s and press_fit()'s materials (alpha in 1/K, E and Re in MPa), as\n"
        "pasmir-calc --materials --json writes it.");
}
