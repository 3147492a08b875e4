#pragma once
// What the result panel writes, as plain text: the six values of a column and
// the two captioned fit values, formatted with the panel's digit counts. The
// window, the clipboard and pasmir-calc all take their texts from here, so they
// cannot disagree. No Qt: the caller passes the decimal separator.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/exact_decimal.h"
#include "engine/side_tenths.h"

// Which table of size ranges a column's figures were looked up in.
enum class SizeRanges { Tolerance, General };

// The figures of one column, exactly: the size as typed, and the deviations and
// the tolerance in tenths of a micrometre; the limit sizes are their sums.
struct SideValues {
    ExactDecimal Nominal;
    double LookupSize = 0.0;  // the size the lookup took its range from
    SizeRanges Ranges = SizeRanges::Tolerance;
    SideTenths Tenths;

    ExactDecimal Upper() const { return DecimalFromTenths(Tenths.Upper); }
    ExactDecimal Lower() const { return DecimalFromTenths(Tenths.Lower); }
    ExactDecimal Tolerance() const { return DecimalFromTenths(Tenths.Tolerance); }
    ExactDecimal Max() const { return Sum(Nominal, Upper()); }
    ExactDecimal Min() const { return Sum(Nominal, Lower()); }
};

// The size a number text ("50.00000001") stands for, when it is the text Size
// was read from; Size's own value otherwise.
ExactDecimal NominalOf(const std::string& NumberText, double Size);

// A column's texts, one member per figure of the figure table
// (core/panel_columns.h), which says how each is written: the nominal size (6
// digits), the deviations (5 digits, "+" before a positive one), the
// tolerance (5) and the limit sizes (8).
struct SideTexts {
    std::string Nominal, Upper, Lower, Tolerance, Max, Min;
    bool operator==(const SideTexts&) const = default;
};
SideTexts SideTextsOf(const SideValues& Values, std::string_view Separator);

// The nominal size as both columns write it: 6 digits, or as many more as it
// takes for the size shown to lie in the size range the lookup used, so that a
// size just over a range's bound is not shown as the bound.
std::string NominalText(const SideValues& Values, std::string_view Separator);
// The same for a size looked up in the tolerance ranges outside a column.
std::string NominalText(const ExactDecimal& Nominal, double LookupSize, SizeRanges Ranges,
                        std::string_view Separator);

// FitMax (hole upper - shaft lower) and FitMin (hole lower - shaft upper), in
// tenths of a micrometre.
struct FitValues {
    std::int64_t Max = 0;
    std::int64_t Min = 0;
    bool operator==(const FitValues&) const = default;
};

// The fit of a hole and a shaft.
FitValues FitOf(const SideTenths& Hole, const SideTenths& Shaft);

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
// The two captions alone: "Lmax="/"Wmin=" for the largest clearance by its
// sign, "Lmin="/"Wmax=" for the smallest.
struct FitCaptions {
    const char* First;
    const char* Second;
};
FitCaptions FitCaptionsOf(const FitValues& Values);
