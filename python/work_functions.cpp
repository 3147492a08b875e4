// pasmir.fit with the materials and temperatures of a fit at work,
// pasmir.press_fit and pasmir.materials: the objects pasmir-calc --json
// writes for the same requests, the keywords being the batch's keys, handed
// as texts to the core's one builder (core/press_fit_filter.h).
#include "python/work_functions.h"

#include <charconv>
#include <optional>
#include <string>

#include "core/class_request.h"
#include "core/press_fit_filter.h"
#include "core/work_json.h"
#include "core/work_request.h"
#include "python/module_arguments.h"

namespace py = pybind11;

namespace {

// A keyword's value as the text the builder reads: a str as it is, a real
// number (int, float, anything with __float__) in the fewest digits that read
// back as the same double. A bool or bytes is no value.
std::string ValueText(py::handle value, const char* key) {
    if (PyUnicode_Check(value.ptr())) return value.cast<std::string>();
    if (PyBool_Check(value.ptr()) || PyBytes_Check(value.ptr()) || PyByteArray_Check(value.ptr())) {
        throw py::type_error(std::string(key) + " must be a number or str, not " + Py_TYPE(value.ptr())->tp_name);
    }
    const double number = PyFloat_AsDouble(value.ptr());
    if (number == -1.0 && PyErr_Occurred()) {
        if (PyErr_ExceptionMatches(PyExc_TypeError)) {
            PyErr_Clear();
            throw py::type_error(std::string(key) + " must be a number or str, not " + Py_TYPE(value.ptr())->tp_name);
        }
        throw py::error_already_set();
    }
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, number);
    return std::string(text, written.ptr);
}

// The builder words its refusals for the command line ("--hole-temp: ..."); a
// Python caller reads the keyword's name instead.
std::string KeywordMessage(const InputError& error) {
    const std::string option = OptionOfKey(error.Key);
    std::string message = error.Message;
    for (std::size_t at = message.find(option); at != std::string::npos; at = message.find(option, at)) {
        message.replace(at, option.size(), error.Key);
    }
    return message;
}

ComputeRequest FitRequest(py::handle size, py::handle hole, py::handle shaft) {
    const std::string classes = ClassText(hole, "hole") + "/" + ClassText(shaft, "shaft");
    const std::optional<ComputeRequest> request = ClassRequest(SizeText(size), classes);
    if (!request || request->Mode != ComputeMode::ArbitraryFit) {
        throw py::value_error(py::repr(py::str(classes)).cast<std::string>() +
                              " is not a fit of a hole class and a shaft class");
    }
    return *request;
}

py::object WorkCompute(const ComputeRequest& request, const py::dict& keywords, bool jointRequired) {
    InputValues inputs;
    for (const auto& [key, value] : keywords) {
        if (value.is_none()) continue;
        const std::string name = key.cast<std::string>();
        inputs.push_back({name, ValueText(value, name.c_str())});
    }
    const double nominal = InputNumber(request.SizeText).value_or(0.0);
    const WorkSearchBuild built = BuildWorkSearch(inputs, nominal, jointRequired);
    if (!built.Request) throw py::value_error(KeywordMessage(built.Error));
    const WorkSearch work = *built.Request;
    return Released([&] { return GuardedWorkCompute(request, work); });
}

// The keywords of a fit at work, each None unless given.
py::dict WorkKeywords(const py::object& holeMaterial, const py::object& shaftMaterial, const py::object& holeTemp,
                      const py::object& shaftTemp, const py::object& temp, const py::object& assemblyClearance) {
    py::dict keywords;
    keywords["hole_material"] = holeMaterial;
    keywords["shaft_material"] = shaftMaterial;
    keywords["hole_temp"] = holeTemp;
    keywords["shaft_temp"] = shaftTemp;
    keywords["temp"] = temp;
    keywords["assembly_clearance"] = assemblyClearance;
    return keywords;
}

}  // namespace

void RegisterWorkFunctions(py::module_& Module) {
    const py::object none = py::none();
    Module.def(
        "fit",
        [](py::object size, py::object hole, py::object shaft, py::object holeMaterial, py::object shaftMaterial,
           py::object holeTemp, py::object shaftTemp, py::object temp, py::object assemblyClearance) {
            const ComputeRequest request = FitRequest(size, hole, shaft);
            return WorkCompute(request, WorkKeywords(holeMaterial, shaftMaterial, holeTemp, shaftTemp, temp, assemblyClearance),
                               false);
        },
        py::arg("size"), py::arg("hole"), py::arg("shaft"), py::kw_only(), py::arg("hole_material") = none,
        py::arg("shaft_material") = none, py::arg("hole_temp") = none, py::arg("shaft_temp") = none,
        py::arg("temp") = none, py::arg("assembly_clearance") = none,
        "fit(size, hole, shaft, *, hole_material=None, shaft_material=None, hole_temp=None,\n"
        "    shaft_temp=None, temp=None, assembly_clearance=None) -> dict\n\n"
        "A fit (\"H7\", \"g6\"): 'hole', 'shaft' and 'fit' with its clearances ('Lmax', 'Lmin')\n"
        "or interferences ('Wmax', 'Wmin'), and 'probable' (each zone normal, sigma = T/6).\n"
        "With a material (a key of materials() or 'alpha=...[,E=...,nu=...,Re=...]') or a\n"
        "temperature (deg C; temp sets both parts) also 'work' and, with interference,\n"
        "'assembly'. ValueError when a side has no value or a keyword is refused.");
    Module.def(
        "press_fit",
        [](py::object size, py::object hole, py::object shaft, py::object hubDiameter, py::object length,
           py::object shaftBore, py::object friction, py::object pressFriction, py::object rzBore, py::object rzShaft,
           py::object holeMaterial, py::object shaftMaterial, py::object holeTemp, py::object shaftTemp,
           py::object temp, py::object assemblyClearance) {
            const ComputeRequest request = FitRequest(size, hole, shaft);
            py::dict keywords = WorkKeywords(holeMaterial, shaftMaterial, holeTemp, shaftTemp, temp, assemblyClearance);
            keywords["hub_diameter"] = hubDiameter;
            keywords["length"] = length;
            keywords["shaft_bore"] = shaftBore;
            keywords["friction"] = friction;
            keywords["press_friction"] = pressFriction;
            keywords["rz_bore"] = rzBore;
            keywords["rz_shaft"] = rzShaft;
            return WorkCompute(request, keywords, true);
        },
        py::arg("size"), py::arg("hole"), py::arg("shaft"), py::kw_only(), py::arg("hub_diameter"), py::arg("length"),
        py::arg("shaft_bore") = none, py::arg("friction") = none, py::arg("press_friction") = none,
        py::arg("rz_bore") = none, py::arg("rz_shaft") = none, py::arg("hole_material") = none,
        py::arg("shaft_material") = none, py::arg("hole_temp") = none, py::arg("shaft_temp") = none,
        py::arg("temp") = none, py::arg("assembly_clearance") = none,
        "press_fit(size, hole, shaft, *, hub_diameter, length, shaft_bore=None, friction=None,\n"
        "          press_friction=None, rz_bore=None, rz_shaft=None, and fit()'s keywords) -> dict\n\n"
        "The fit as fit() gives it, with 'press': the joint pressure, holding force and torque,\n"
        "press-in force, stresses and safeties by Lame's elastic theory of thick-walled\n"
        "cylinders (DIN 7190), in mm, MPa, N and N*m, as pasmir-calc --press --json writes it.");
    Module.def(
        "materials", [] { return py::module_::import("json").attr("loads")(MaterialsJson()); },
        "materials() -> dict\n\n"
        "{'materials': [{'key', 'name', 'alpha', 'E', 'nu', 'Re', 'source'}, ...]}: the table of\n"
        "fit()'s and press_fit()'s materials (alpha in 1/K, E and Re in MPa), as\n"
        "pasmir-calc --materials --json writes it.");
}
