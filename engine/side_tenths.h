#pragma once
#include <cstdint>

// One side's figures exactly, in tenths of a micrometre: the unit the data
// files hold, so deviations, tolerances and their differences are whole numbers.
struct SideTenths {
    std::int64_t Upper = 0;
    std::int64_t Lower = 0;
    std::int64_t Tolerance = 0;
    bool operator==(const SideTenths&) const = default;
};
