#pragma once
// The two data files are named once, at start, beside the executable.
#include <string>

#include "engine/calc_state.h"
#include "engine/record_file.h"

inline constexpr const char* ToleranceFileName = "pasmir.dan";
inline constexpr const char* GeneralFileName = "t_ogolne.dan";

// Whether BindDataFiles checks the files against the build's. Only tests turn
// it off, in their own builds: the test support library does so for every test
// program, whose small data files the build's digests do not describe (a test
// of the check turns it on again while it runs), and so do the tests' own
// builds of pasmir-calc and of the Python module. Nothing a shipped program
// finds on disk turns it off.
extern bool CheckBoundDataFiles;

// Binds the two files of `files` to the two names in
// `directory` (which ends in '/'), each to be refused unless it is the file the
// build made (its length and SHA-256 digest, or those of each block read, as
// `reading` says), unless the check is off. An empty directory, an
// executable whose place could not be told, leaves both unbound: the first
// lookup then reports it instead of reading files of some other directory.
void BindDataFiles(DataFiles& files, const std::string& directory, DataReading reading = DataReading::WholeFile);
