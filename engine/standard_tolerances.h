#pragma once
// The standard tolerances IT1..IT18 of ISO 286-1 (table 1), as the data file
// was built from them: written into the program at configure time from
// data/iso/it_grades.csv, the table the generator reads.
#include <cstdint>
#include <optional>

// ITn in tenths of a micrometre for the size range RangeIndex (1..41; its main
// step's value) and Grade (1..18); none for any other range or grade.
std::optional<std::int64_t> StandardToleranceTenths(std::uint8_t RangeIndex, int Grade);
