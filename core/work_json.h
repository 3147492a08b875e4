#pragma once
// The fit at work's and the press fit's JSON members, written with the shared
// member writer (core/result_json.h). Millimetres, °C, MPa, N and N·m; a
// figure that does not exist is null.
//   "probable": {"clearance_min", "clearance_max", "interference_probability", "clearance_probability"}
//   "work": {"hole_temp", "shaft_temp", "hole_material": {"key", "alpha", "E", "nu", "Re"},
//            "shaft_material": {...}, "hole": {"max", "min"}, "shaft": {"max", "min"},
//            "clearance_min", "clearance_max", "change_temp_difference"}
//   "assembly": {"clearance", "hub_temp", "shaft_temp", "warnings": [...]}
//   "press": {"method", "hub_diameter", "shaft_bore", "length", "friction", "press_friction",
//             "interference_min", "interference_max", "pressure_min", "pressure_max",
//             "axial_force_min", "torque_min", "press_in_force_max", "hub_stress_max",
//             "shaft_stress_max", "hub_safety", "shaft_safety", "warnings": [...]}
#include <string>

#include "core/document_writer.h"
#include "core/fit_at_work_figures.h"

// The members the figures hold ("probable", "work", "assembly", "press"), into
// the object Writer has open.
void WriteWorkMembers(DocumentWriter& Writer, const WorkFigures& Figures);

// "materials": [{"key", "name", "alpha", "E", "nu", "Re", "source"}, ...], into
// the object Writer has open.
void WriteMaterialsMembers(DocumentWriter& Writer);

// ", \"probable\": {...}" and so on: the members the figures hold, each with
// its leading comma, to be put into a fit's object. Empty for no figures.
std::string WorkJsonMembers(const WorkFigures& Figures);

// A result's object (ResultJson's text, with or without its line end) with
// the members put in before its closing brace.
std::string WithWorkMembers(const std::string& ResultObject, const WorkFigures& Figures);

// {"materials": [{"key", "name", "alpha", "E", "nu", "Re", "source"}, ...]} and a line end.
std::string MaterialsJson();

// A number as JSON, rounded to Decimals decimals (0 to 9), in plain decimals
// without trailing zeros ("0.00001", "-0.047", "201.67", "0"); null for a
// value that is not finite.
std::string JsonNumber(double Value, int Decimals);
