#pragma once
// The two data files as the build made them: their lengths and SHA-256
// digests, written into the program by the build from the files it generated
// (data/CMakeLists.txt), so that a file changed or damaged since is refused.
#include "engine/record_file.h"

extern const ExpectedContent BuiltToleranceFile;  // "pasmir.dan"
extern const ExpectedContent BuiltGeneralFile;    // "t_ogolne.dan"
