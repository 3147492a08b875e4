#pragma once
// What the result panel writes, as plain text: the six values of a column and
// the two captioned fit values, formatted with the panel's digit counts. The
// window, the clipboard and pasmir-calc all take their texts from here, so they
// cannot disagree. No Qt: the caller passes the decimal separator.
#include <string>
#include <string_view>

// The figures of one column, in millimetres.
struct SideValues {
    double Nominal = 0.0;
    double Upper = 0.0;
    double Lower = 0.0;
    double Tolerance = 0.0;
    double Max = 0.0;
    double Min = 0.0;
};

// The hole's and the shaft's figures as State holds them now.
SideValues HoleValues();
SideValues ShaftValues();

// A column's texts, in the order of its labels: the nominal size (6 digits),
// the deviations (5 digits, "+" before a positive one), the tolerance (5) and
// the limit sizes (8).
struct SideTexts {
    std::string Nominal, Upper, Lower, Tolerance, Max, Min;
};
SideTexts SideTextsOf(const SideValues& Values, std::string_view Separator);

// The nominal size as both columns write it.
std::string NominalText(double Nominal, std::string_view Separator);

// FitMax (hole upper - shaft lower) and FitMin (hole lower - shaft upper).
struct FitValues {
    double Max = 0.0;
    double Min = 0.0;
};

// Computes FitMax and FitMin from the four deviations into State and returns them.
FitValues ComputeFitValues();
// The same from the two sides' figures, leaving State alone.
FitValues FitValuesOf(const SideValues& Hole, const SideValues& Shaft);

// One captioned fit value: "Lmax=" / "Wmin=" with the magnitude for FitMax,
// "Lmin=" / "Wmax=" for FitMin (zero counts as clearance); 4 digits, the
// exponent of scientific notation padded to 4 digits.
struct FitPart {
    std::string Caption;
    std::string Value;
};
struct FitTexts {
    FitPart First, Second;
};
FitTexts FitTextsOf(const FitValues& Values, std::string_view Separator);
