#pragma once
// The one record of the current computation. The engine's and the compute
// command's routines read and write its fields directly; what a front end
// shows or keeps (SideValues, FitValues, ComputedResult) is copied out of it.
#include <cstdint>
#include <string>

#include "engine/record_file.h"
#include "engine/records.h"

// One side's figures exactly, in tenths of a micrometre: the unit the data
// files hold, so deviations, tolerances and their differences are whole numbers.
struct SideTenths {
    std::int64_t Upper = 0;
    std::int64_t Lower = 0;
    std::int64_t Tolerance = 0;
};

struct CalcState {
    RecordFile ToleranceFile;               // "pasmir.dan", records of 16 bytes
    RecordFile GeneralFile;                 // "t_ogolne.dan", records of 12 bytes
    ToleranceRecord ToleranceBuffer;        // the record last read from ToleranceFile
    GeneralRecord GeneralBuffer;            // the record last read from GeneralFile
    std::uint8_t ChosenGrade = 0;           // single-field mode: grade of the last computation
    std::int32_t FoundTolerance = 0;        // file units
    std::int32_t FoundUpper = 0;            // file units
    std::int32_t FoundLower = 0;            // file units
    std::int32_t FoundHalfTenths = 0;       // js, JS: the half file unit of +-ITn/2 beyond the two above, tenths of a micrometre
    double HoleUpper = 0.0;                 // ES, mm
    double HoleLower = 0.0;                 // EI, mm
    double ShaftUpper = 0.0;                // es, mm
    double ShaftLower = 0.0;                // ei, mm
    double HoleTolerance = 0.0;
    double ShaftTolerance = 0.0;
    double NominalSize = 0.0;
    std::string NominalSizeText;            // the typed size as a number text ("50.00000001"), set with NominalSize
    double HoleMax = 0.0;
    double HoleMin = 0.0;
    double ShaftMax = 0.0;
    double ShaftMin = 0.0;
    double FitMax = 0.0;                    // HoleUpper - ShaftLower
    double FitMin = 0.0;                    // HoleLower - ShaftUpper
    SideTenths HoleTenths;                  // the hole's figures above, exactly
    SideTenths ShaftTenths;                 // the shaft's figures above, exactly
    std::uint8_t GeneralRanges = 0;         // 1: the figures belong to the general tolerances' size ranges
    std::uint8_t HoleChosen = 0;            // single-field mode: 1 hole, 0 shaft
    std::uint8_t ValueFound = 0;
    std::uint8_t DiagramOpen = 0;
    std::uint8_t HoleValid = 0;
    std::uint8_t ShaftValid = 0;
    std::int32_t ZeroLineY = 0;             // client pixels
    std::int32_t DiagramTop = 0;
    std::int32_t ExpandedClientHeight = 0;
    std::int32_t InitialClientHeight = 0;
};

// The process-wide instance; zero-filled at start.
extern CalcState State;

// Puts every field of State back to zero and closes and unbinds both files
// (tests start each case from the start-up state).
void ResetCalcState();
