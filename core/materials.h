#pragma once
// The materials a fit at work and a press fit are computed with: the linear
// expansion coefficient, the elastic constants and the yield strength of the
// common materials of hubs and shafts, each value with its published source,
// and a material the user gives by its figures.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The texts are the program's own constants, so that a request copies a
// material without copying its source's sentence.
struct Material {
    std::string_view Key;       // "steel"; "custom" for one the user gives
    std::string_view Name;      // the Polish name the window lists: "stal"
    double Alpha = 0.0;         // linear expansion coefficient, 1/K (20 to 100 °C)
    std::optional<double> E;    // Young's modulus, MPa
    std::optional<double> Nu;   // Poisson's ratio
    std::optional<double> Re;   // yield strength (Re or Rp0,2), MPa
    std::string_view Source;    // where the values come from
};

// The key of a material given by its figures.
inline constexpr std::string_view CustomMaterialKey = "custom";

// The table, in the order the window lists it.
const std::vector<Material>& MaterialTable();

// The row of Key; none for a key the table lacks.
const Material* FindMaterial(std::string_view Key);

// The table's keys joined by ", ", for an error's text.
std::string MaterialKeys();

// A material as typed: a key of the table, or the user's figures
// "alpha=1.2e-5[,E=210000,nu=0.3,Re=235]" (names as written here, in any
// order, each once, alpha required; the comma separates the figures, so a
// number takes a point). Error is empty when Value is set: why not otherwise
// (an unknown key, alpha <= 0, E <= 0, nu outside 0..0,5, Re <= 0, a figure
// that is not a number).
struct MaterialParse {
    std::optional<Material> Value;
    std::string Error;
};
MaterialParse ParseMaterial(std::string_view Text);
