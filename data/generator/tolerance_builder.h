#pragma once
// The records of "pasmir.dan", built from the ISO tables by the construction
// rules of ISO 286-1.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/records.h"
#include "iso_tables.h"

namespace datagen {

// A js/JS cell whose exact ±IT/2 is not a whole file unit: ITn in file units is
// odd, the exact half is ItFileUnits / 2 = n.5 and ±(ItFileUnits - 1) / 2 is
// stored. One cell per grade and main step; it holds for js and JS alike.
struct HalfValueCell {
    int Grade = 0;
    std::size_t MainStep = 0;
    std::int64_t ItFileUnits = 0;
};

struct ToleranceFileContents {
    std::vector<ToleranceRecord> Records;  // in file order
    std::vector<HalfValueCell> HalfValues;  // by grade, then main step
};

// Throws DataError where the tables give a value that the file cannot hold.
ToleranceFileContents BuildToleranceFile(const IsoTables& tables);

}  // namespace datagen
