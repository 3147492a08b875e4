#pragma once
// What the lookups need across calls: the two data files, bound once to their
// paths, each keeping its copy in memory between lookups. Every figure a
// lookup finds is returned to its caller, never kept here.
#include "engine/record_file.h"
#include "engine/side_tenths.h"

struct DataFiles {
    RecordFile ToleranceFile;  // "pasmir.dan", records of 16 bytes
    RecordFile GeneralFile;    // "t_ogolne.dan", records of 12 bytes
};

// The program's own data files (the window's, pasmir-calc's), bound at start
// through core/data_binding.h; a thread that computes beside others binds a
// DataFiles of its own instead.
extern DataFiles State;

// Closes and unbinds both files of State (tests start each case from the
// start-up state).
void ResetCalcState();
