/*
 * Writes the figures of a fit at work as lines of Polish text with the caller's decimal separator.
 * WorkText joins the blocks of the parts that are present, and each block ends its own lines.
 * Limits and clearances go through FormatGeneral, temperatures and probabilities through
 * FixedText, pressures and forces through SignificantText, which works out the decimals and leaves
 * the writing to FixedText.
 */
#include "core/work_text.h"

#include <cmath>
#include <cstdio>

#include "core/number_format.h"

std::string FixedText(double Value, int Decimals, std::string_view Separator) {
    // Only NaN differs from itself, so the first test picks it out before the sign is asked for.
    if (!std::isfinite(Value)) return Value != Value ? "NAN" : Value > 0 ? "INF" : "-INF";
    // The largest double has 309 digits before its point, so there is room for the sign, the point
    // and the decimals used here.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", Decimals, Value);
    std::string text = buffer;
    const std::size_t point = text.find('.');
    // Zeros are cut only behind a point, so "100" stays whole, while "2.50" becomes "2.5" and
    // "3.00" becomes "3".
    if (point != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    // -0.04 at one decimal prints as "-0.0", is cut to "-0" and ends here as "0".
    if (text == "-0") text = "0";
    const std::size_t mark = text.find('.');
    // The separator goes in last, because the trimming above looks for a point.
    if (mark != std::string::npos) text.replace(mark, 1, Separator);
    return text;
}

std::string SignificantText(double Value, int Digits, std::string_view Separator) {
    // The logarithm of 0 is minus infinity, which no int can hold, so 0 and the values that are
    // not finite leave before it.
    if (Value == 0.0 || !std::isfinite(Value)) return FixedText(Value, 0, Separator);
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(Value))));
    // With 4 digits, 0.0123456 has magnitude -2, which gives 5 decimals and "0.01235".
    const int decimals = Digits - 1 - magnitude;
    if (decimals >= 0) return FixedText(Value, decimals, Separator);
    // Too large for decimals: 123456 at 4 digits has a unit of 100, rounds to 1235 units and is
    // written as 123500.
    const double unit = std::pow(10.0, -decimals);
    return FixedText(std::round(Value / unit) * unit, 0, Separator);
}

namespace {

// The fit line's format for clearances (4 digits) and the limits' (8 digits).
std::string Clearance(double mm, std::string_view sep) { return FormatGeneral(std::fabs(mm), 4, 4, sep); }
std::string Size(double mm, std::string_view sep) { return FormatGeneral(mm, 8, 0, sep); }
// Keeps the sign, unlike Clearance, for lines whose caption does not tell a clearance from an
// interference.
std::string SignedMm(double mm, std::string_view sep) { return FormatGeneral(mm, 4, 4, sep); }
std::string Celsius(double value, std::string_view sep) { return FixedText(value, 1, sep); }

// The sign of each bound picks its caption, and Clearance then writes the bare magnitude. From
// -0.021 to 0.013 the captions are Lmax and Wmax; with both bounds negative they are Wmin and
// Wmax. A bound of 0 counts as a clearance.
std::string ClearanceCaptions(double minimum, double maximum, std::string_view sep) {
    const std::string first = maximum >= 0.0 ? "Lmax=" : "Wmin=";
    const std::string second = minimum >= 0.0 ? "Lmin=" : "Wmax=";
    return first + Clearance(maximum, sep) + " " + second + Clearance(minimum, sep);
}

std::string Warnings(const std::vector<std::string>& warnings) {
    std::string lines;
    for (const std::string& warning : warnings) lines += "Uwaga: " + warning + "\n";
    return lines;
}

// Without a safety figure the text says it is unknown for want of Re, so it cannot be taken for 0.
std::string Safety(const std::optional<double>& safety, std::string_view sep) {
    return safety ? "bezpieczeństwo " + FixedText(*safety, 2, sep) : std::string("bezpieczeństwo nieznane (brak Re)");
}

// The coefficient is shown in millionths per kelvin: 0.0000115 becomes 11.5.
std::string AlphaText(double alpha, std::string_view sep) { return "α=" + SignificantText(alpha * 1e6, 4, sep) + "·10⁻⁶/K"; }

}  // namespace

// The bounds keep their signs, a negative clearance being an interference. Probabilities have 4
// decimals here against 6 in the JSON, so 0.00001 shows as 0 in this line only.
std::string ProbableLines(const ProbableFit& Fit, std::string_view Separator) {
    return std::string("Pasowanie prawdopodobne (") + ProbableAssumption + "): luz od " +
           SignedMm(Fit.ClearanceMin, Separator) + " do " + SignedMm(Fit.ClearanceMax, Separator) + "; P(wcisk)=" +
           FixedText(Fit.InterferenceProbability, 4, Separator) +
           " P(luz)=" + FixedText(Fit.ClearanceProbability, 4, Separator) + "\n";
}

std::string WorkLines(const WorkConditions& Conditions, const FitAtWork& Work, std::string_view Separator) {
    std::string lines = "W pracy: otwór " + std::string(Conditions.Hole.Name) + " " + Celsius(Conditions.HoleTemp, Separator) +
                        " °C, wałek " + std::string(Conditions.Shaft.Name) + " " + Celsius(Conditions.ShaftTemp, Separator) +
                        " °C\n";
    lines += "Otwór w pracy: Nmax=" + Size(Work.HoleMax, Separator) + " Nmin=" + Size(Work.HoleMin, Separator) + "\n";
    lines += "Wałek w pracy: Nmax=" + Size(Work.ShaftMax, Separator) + " Nmin=" + Size(Work.ShaftMin, Separator) + "\n";
    lines += "Luzy i wciski w pracy: " + ClearanceCaptions(Work.ClearanceMin, Work.ClearanceMax, Separator) + "\n";
    // No value means that the fit keeps its kind, which gets a sentence of its own.
    if (Work.ChangeTemperatureDifference) {
        const double difference = *Work.ChangeTemperatureDifference;
        // FixedText writes only a minus, so the plus is added by hand. The bracket holds the
        // resulting temperature: from a reference of 20 °C, a difference of 35.5 reads "+35.5 K
        // (55.5 °C)".
        lines += "Pasowanie zmienia rodzaj przy wspólnej zmianie temperatury obu części o " +
                 std::string(difference > 0.0 ? "+" : "") + FixedText(difference, 1, Separator) + " K (" +
                 Celsius(ReferenceTemperature + difference, Separator) + " °C)\n";
    } else {
        lines += "Przy wspólnej temperaturze obu części pasowanie nie zmienia rodzaju\n";
    }
    return lines;
}

// The 20 °C of the other part is fixed text and does not follow ReferenceTemperature, so a change
// of that constant has to be made here too.
std::string AssemblyLines(const AssemblyTemperatures& Assembly, std::string_view Separator) {
    return "Montaż z luzem " + SignedMm(Assembly.Clearance, Separator) + ": piasta nagrzana do " +
           Celsius(Assembly.HubTemp, Separator) + " °C (wałek 20 °C) albo wałek ochłodzony do " +
           Celsius(Assembly.ShaftTemp, Separator) + " °C (piasta 20 °C)\n" + Warnings(Assembly.Warnings);
}

std::string PressLines(const PressJoint& Joint, const PressFigures& Press, std::string_view Separator) {
    const auto mpa = [&](double value) { return SignificantText(value, 4, Separator) + " MPa"; };
    // Forces are held in newtons: 12340 becomes "12.34 kN".
    const auto kn = [&](double newtons) { return SignificantText(newtons / 1000.0, 4, Separator) + " kN"; };
    std::string lines = std::string("Połączenie wciskowe (") + PressMethod + "): D=" +
                        SignificantText(Joint.HubDiameter, 8, Separator) + " d_i=" +
                        SignificantText(Joint.ShaftBore, 8, Separator) + " L=" + SignificantText(Joint.Length, 8, Separator) +
                        " μ=" + FixedText(Joint.Friction, 4, Separator) + " μ wciskania=" +
                        FixedText(Joint.PressFriction.value_or(Joint.Friction), 4, Separator) + "\n";
    lines += "Wcisk skuteczny: δmin=" + SignedMm(Press.InterferenceMin, Separator) +
             " δmax=" + SignedMm(Press.InterferenceMax, Separator) + "\n";
    lines += "Nacisk: pmin=" + mpa(Press.PressureMin) + " pmax=" + mpa(Press.PressureMax) + "\n";
    // The load carried is stated for the smallest interference, the press-in force and stresses
    // for the greatest: each line shows the end of the range that is worse for it.
    lines += "Przenosi przy najmniejszym wcisku: F=" + kn(Press.AxialForceMin) + " M=" +
             SignificantText(Press.TorqueMin, 4, Separator) + " N·m\n";
    lines += "Siła wciskania przy największym wcisku: F=" + kn(Press.PressInForceMax) + "\n";
    lines += "Naprężenia zastępcze przy największym wcisku: piasta " + mpa(Press.HubStressMax) + " (" +
             Safety(Press.HubSafety, Separator) + "), wałek " + mpa(Press.ShaftStressMax) + " (" +
             Safety(Press.ShaftSafety, Separator) + ")\n";
    return lines + Warnings(Press.Warnings);
}

// The blocks come in the order WriteWorkMembers uses for the JSON, and a part without figures adds
// nothing.
std::string WorkText(const WorkFigures& Figures, std::string_view Separator) {
    std::string text;
    if (Figures.Probable) text += ProbableLines(*Figures.Probable, Separator);
    if (Figures.Work) text += WorkLines(Figures.Conditions, *Figures.Work, Separator);
    if (Figures.Assembly) text += AssemblyLines(*Figures.Assembly, Separator);
    if (Figures.Press && Figures.Joint) text += PressLines(*Figures.Joint, *Figures.Press, Separator);
    return text;
}

std::string MaterialsText(std::string_view Separator) {
    std::string text;
    for (const Material& material : MaterialTable()) {
        // The coefficient α is written for every material, while E, ν and Re appear only where the
        // table has them, so lines differ in length and cannot be split by column.
        text += std::string(material.Key) + "  " + std::string(material.Name) + "  " + AlphaText(material.Alpha, Separator);
        if (material.E) text += "  E=" + SignificantText(*material.E, 6, Separator) + " MPa";
        if (material.Nu) text += "  ν=" + FixedText(*material.Nu, 3, Separator);
        if (material.Re) text += "  Re=" + SignificantText(*material.Re, 6, Separator) + " MPa";
        text += "  (" + std::string(material.Source) + ")\n";
    }
    return text;
}
