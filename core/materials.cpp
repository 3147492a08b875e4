/*
 * Holds the constant material table and turns a typed material into a Material. ParseMaterial
 * trims the text and looks for '=': without one the text is a key for FindMaterial, with one it is
 * a comma-separated list of name=value figures, read from left to right into a custom material.
 * The first bad figure ends the parse with an error text that quotes it or its value. The table is
 * built on first use and stays unchanged, so a pointer to a row remains valid after the call.
 */
#include "core/materials.h"

#include <charconv>
#include <cmath>

// Every row names the grade it stands for and where each value comes from. The
// expansion coefficient is the mean over 20 to 100 °C where the source gives
// a range; the yield strength is the standard's minimum for the product form
// named (a designer checks against the minimum, not a typical value).
const std::vector<Material>& MaterialTable() {
    // FindMaterial hands out pointers into this vector, so it must stay a static that nothing
    // alters once built.
    static const std::vector<Material> table = {
        {"steel", "stal", 12e-6, 210000.0, 0.3, 235.0,
         "S235 (EN 10025-2): alpha, E, nu from EN 1993-1-1 3.2.6; Re = 235 MPa, EN 10025-2 table 7, t <= 16 mm"},
        {"stainless-steel", "stal nierdzewna", 16e-6, 200000.0, 0.3, 190.0,
         "1.4301 X5CrNi18-10: alpha 16e-6 (20-100 °C) and E from EN 10088-1 annex (physical properties); "
         "nu from EN 1993-1-4 2.1.3; Re = Rp0,2 190 MPa, EN 10088-3, bars, solution annealed"},
        {"cast-iron", "żeliwo szare", 11.7e-6, 110000.0, 0.26, 165.0,
         "EN-GJL-250: EN 1561 annex, table of typical properties: E 103000-118000 MPa (middle taken), nu 0,26, "
         "alpha 11,7e-6, Rp0,1 165-228 MPa (lower bound taken)"},
        {"aluminium", "aluminium", 23e-6, 70000.0, 0.3, 260.0,
         "EN AW-6082 T6: alpha, E, nu from EN 1999-1-1 3.2.5; Re = Rp0,2 260 MPa, EN 485-2, sheet 3 to 6 mm"},
        {"brass", "mosiądz", 20.9e-6, 96000.0, 0.37, 250.0,
         "CuZn39Pb3 CW614N: alpha 20,9e-6 (20-300 °C) and E 96000 MPa, Deutsches Kupferinstitut data sheet "
         "CuZn39Pb3; nu 0,37, handbook value for alpha-beta brass (Dubbel); Re = Rp0,2 250 MPa, EN 12164 R430"},
        {"bronze", "brąz", 18.5e-6, 115000.0, 0.34, 300.0,
         "CuSn8 CW453K: alpha 18,5e-6 and E 115000 MPa, manufacturers' data sheets of CuSn8 (KME, Robert "
         "Laminage); nu 0,34, handbook value for tin bronze; Re = Rp0,2 300 MPa, EN 1652 R370"},
        {"copper", "miedź", 17.7e-6, 115000.0, 0.34, 180.0,
         "Cu-ETP CW004A: alpha 17,7e-6 (0-300 °C), E 115000 MPa, nu 0,34, Wieland K32 data sheet; "
         "Re = Rp0,2 180 MPa, EN 1652 R240"},
        {"titanium", "tytan", 8.6e-6, 113800.0, 0.342, 828.0,
         "Ti-6Al-4V grade 5: alpha 8,6e-6 (20-100 °C), E 113800 MPa, nu 0,342, ASM material data sheet "
         "(Ti-6Al-4V, annealed); Re = 828 MPa, ASTM B265 grade 5 minimum yield strength"},
    };
    return table;
}

// A linear scan by exact, case-sensitive match: "Steel" or an empty key gives nullptr.
const Material* FindMaterial(std::string_view Key) {
    for (const Material& material : MaterialTable()) {
        if (material.Key == Key) return &material;
    }
    return nullptr;
}

std::string MaterialKeys() {
    std::string keys;
    for (const Material& material : MaterialTable()) {
        if (!keys.empty()) keys += ", ";
        keys += material.Key;
    }
    return keys;
}

namespace {

// The whole text must be one finite number. from_chars ignores the locale and takes neither a
// leading space nor a "+"; "12mm" stops at the "m" and fails the ptr test, "1e999" fails by its
// error code, and "inf" and "nan", which from_chars accepts, fail isfinite.
std::optional<double> Number(std::string_view text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Strips spaces only, so a tab stays and makes the name or number fail. The result is a view into
// the caller's text, empty when there was nothing but spaces.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

MaterialParse ParseMaterial(std::string_view Text) {
    const std::string_view text = Trimmed(Text);
    // One '=' anywhere selects the list form: "steel,E=5" is not looked up but fails below on the
    // figure "steel". An empty text has none and ends as an unknown material.
    if (text.find('=') == std::string_view::npos) {
        if (const Material* material = FindMaterial(text)) return {*material, {}};
        return {std::nullopt, "unknown material '" + std::string(text) + "' (one of " + MaterialKeys() +
                                  ", or alpha=...[,E=...,nu=...,Re=...])"};
    }
    // E, Nu and Re start empty, so has_value() later tells whether each was given; Alpha is a
    // plain double and needs the flag below.
    Material material{CustomMaterialKey, "własny", 0.0, {}, {}, {}, "given by the user"};
    bool alphaGiven = false;
    std::string_view rest = text;
    while (true) {
        // On the last figure comma is npos, and substr then takes all that is left. A decimal
        // comma splits a number: "alpha=1,2e-5" gives alpha=1 and then "2e-5", which is refused
        // for lack of '='. So is the empty figure after a trailing comma.
        const std::size_t comma = rest.find(',');
        const std::string_view figure = Trimmed(rest.substr(0, comma));
        const std::size_t equals = figure.find('=');
        if (equals == std::string_view::npos) {
            return {std::nullopt, "'" + std::string(figure) + "' is not name=value in material '" + std::string(text) + "'"};
        }
        const std::string_view name = Trimmed(figure.substr(0, equals));
        const std::string_view valueText = Trimmed(figure.substr(equals + 1));
        // Read before the name is checked, so "foo=x" is reported as a bad number, not as an
        // unknown name.
        const std::optional<double> value = Number(valueText);
        if (!value) {
            return {std::nullopt, "'" + std::string(valueText) + "' is not a number (" + std::string(name) +
                                      " of material '" + std::string(text) + "'; the decimal mark is a point)"};
        }
        // Must be called before the figure is stored, since storing it makes has_value() true and
        // even a first use would count as a repeat.
        auto once = [&](bool given) {
            return given ? std::optional<std::string>(std::string(name) + " is given twice in material '" +
                                                      std::string(text) + "'")
                         : std::nullopt;
        };
        std::optional<std::string> error;
        if (name == "alpha") {
            error = once(alphaGiven);
            alphaGiven = true;
            material.Alpha = *value;
            // The range is tested only when there is no error yet, so that a repeat keeps its own
            // message. Storing a bad value first does no harm, as an error discards the whole
            // material.
            if (!error && !(*value > 0.0)) error = "alpha must be greater than 0 (1/K), not " + std::string(valueText);
        } else if (name == "E") {
            error = once(material.E.has_value());
            material.E = *value;
            if (!error && !(*value > 0.0)) error = "E must be greater than 0 (MPa), not " + std::string(valueText);
        } else if (name == "nu") {
            error = once(material.Nu.has_value());
            material.Nu = *value;
            // Both ends are excluded: 0 and 0.5 are refused.
            if (!error && !(*value > 0.0 && *value < 0.5)) error = "nu must lie between 0 and 0.5, not " + std::string(valueText);
        } else if (name == "Re") {
            error = once(material.Re.has_value());
            material.Re = *value;
            if (!error && !(*value > 0.0)) error = "Re must be greater than 0 (MPa), not " + std::string(valueText);
        } else {
            error = "'" + std::string(name) + "' is not alpha, E, nu or Re in material '" + std::string(text) + "'";
        }
        if (error) return {std::nullopt, *error};
        if (comma == std::string_view::npos) break;
        rest = rest.substr(comma + 1);
    }
    // Reached by a well-formed list such as "E=210000". The other three may be missing; they stay
    // empty in the result, so its user has to test them.
    if (!alphaGiven) return {std::nullopt, "material '" + std::string(text) + "' needs alpha=... (1/K)"};
    return {material, {}};
}
