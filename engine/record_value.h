#pragma once
// What a record of "pasmir.dan" that a lookup matched gives at the size looked
// up, beyond the two numbers it stores. The lookup of one class and the fit
// finder both read a record through here, so they cannot disagree.
//
// js and JS are +-ITn/2 (ISO 286-1, 5.2; ISO 286-2, tables 2 and 12). The file
// holds whole file units, so where ITn is an odd number of them (js6 over 6 up
// to 10 mm: ITn = 9 um) it stores the magnitude rounded down to a whole unit
// (+-4 um, data/iso/README.md) and keeps its format. The half unit comes back
// here, from the standard tolerance of the record's grade and range
// (engine/standard_tolerances.h), so that the tolerance is ITn exactly: js6 at
// 8 mm is +-4,5 um, T = 9 um. Grades 1 to 4 are held in tenths of a
// micrometre, and half a tenth is no tenth, so there the stored magnitude
// stands (js1 over 18 up to 30 mm: +-0,7 um for +-0,75).
//
// ISO 286-1 (5.1, note to table 1) and ISO 286-2 (notes to tables 2 to 17):
// IT14 to IT18 are not used for nominal sizes up to 1 mm, nor the fundamental
// deviations a, b, A and B, nor N above IT8. The file's range 1 (0 to 3 mm)
// holds their values for the sizes over 1 mm; at 1 mm and below a lookup finds
// no value.
#include <cstdint>

#include "engine/exact_decimal.h"
#include "engine/records.h"

struct RecordValue {
    bool Found = false;            // false: the record has no value at this size
    std::int32_t HalfTenths = 0;   // added to the upper and taken from the lower deviation (0 or 5)
};

// The record as read at Size (the size as typed, held exactly).
RecordValue ValueOfRecord(const ToleranceRecord& Record, const ExactDecimal& Size);

// Whether ISO 286 uses the class (side, letter, grade) at Size: false for
// IT14..IT18, a, b, A, B and N9..N18 at sizes up to and including 1 mm.
bool IsClassUsedAt(std::uint8_t Hole, const char* Letter, std::uint8_t LetterLength, std::uint8_t Grade,
                   const ExactDecimal& Size);

// The half tenth-units ±ITn/2 has beyond the whole file units a js or JS
// record stores: 5 where the record holds the rounded-down half of an odd ITn
// of grades 5 to 18, 0 for every other record.
std::int32_t HalfTenthsOf(const ToleranceRecord& Record);

// ISO 286-1 gives IT1 to IT5 above 500 mm for experimental use only: figures of
// those grades in the ranges over 500 mm are provisional.
bool IsProvisional(int Grade, std::uint8_t RangeIndex);
