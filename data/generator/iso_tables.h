#pragma once
// The five ISO base tables, read and checked. Values are in tenths of a
// micrometre; an empty optional is a blank cell (the standard defines nothing).
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "grade_rule.h"
#include "size_ranges.h"
#include "tenths.h"

namespace datagen {

struct FundamentalRow {
    std::size_t Line = 0;
    GradeRule Rule;
    std::optional<Tenths> Value;
    bool AddDelta = false;  // ES = value + Δ of the grade (holes only)
};

// The rows of one letter in one size range.
using FundamentalRows = std::vector<FundamentalRow>;

struct FundamentalTable {
    std::string Path;
    // Letter -> rows of each of the 41 ranges.
    std::map<std::string, std::array<FundamentalRows, ToleranceRangeCount>> Rows;
};

// Indexed by grade 1..18 (index 0 unused).
using GradeValues = std::array<std::optional<Tenths>, MaxGrade + 1>;

struct IsoTables {
    std::string ItGradesPath;
    std::array<std::array<Tenths, MaxGrade + 1>, MainStepCount> It{};  // [main step][grade]
    std::array<std::size_t, MainStepCount> ItLine{};                      // line of each step's row
    std::string DeltaPath;
    std::array<std::optional<GradeValues>, MainStepCount> Delta;  // no row: no Δ for that step
    FundamentalTable Shafts;
    FundamentalTable Holes;
    std::string GeneralPath;
    // [range][class] in the order of GeneralClasses().
    std::array<std::array<std::optional<Tenths>, 4>, GeneralRangeCount> General;
};

// The classes of ISO 2768-1 in the order of their columns and of the records.
const std::array<char, 4>& GeneralClasses();

// Reads it_grades.csv, delta.csv, shaft_fundamental.csv, hole_fundamental.csv
// and iso2768_linear.csv from `directory`. Throws DataError at the first fault.
IsoTables LoadIsoTables(const std::string& directory);

}  // namespace datagen
