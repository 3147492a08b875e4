#pragma once
// Every hole class and every shaft class that has a value at one size, for a
// script that picks classes before it asks for their figures.
#include <cstdint>
#include <string>
#include <vector>

#include "core/exact_decimal.h"
#include "engine/calc_state.h"

struct ClassListing {
    ExactDecimal Nominal;             // the size exactly as typed
    std::vector<std::string> Holes;   // "A1", ..., "ZC18": letter order, then grade order
    std::vector<std::string> Shafts;  // "a1", ..., "zc18"
    std::uint8_t Error = 0;           // the message kind for a size no class can use; 0 for none
};

// Each class of the catalogue (every letter of a side, every grade of a letter)
// is asked of the compute command as a request of that one class, so a class
// is listed exactly when asking for it alone gives figures. A size out of range
// lists nothing and gives the message a single class would give. Raises what
// the compute command raises (a data file that fails).
// Reads Files, or the program's data files.
ClassListing ListClasses(const std::string& SizeText);
ClassListing ListClasses(DataFiles& Files, const std::string& SizeText);
