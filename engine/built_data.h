#pragma once
// The two data files as the build made them: their lengths, SHA-256 digests,
// the digests of their blocks and where the first record of each key lies,
// written into the program by the build from the files it generated
// (data/built_data/main.cpp), so that a file changed or damaged since is refused.
#include "engine/record_file.h"

extern const ExpectedContent BuiltToleranceFile;  // "pasmir.dan"
extern const ExpectedContent BuiltGeneralFile;    // "t_ogolne.dan"
