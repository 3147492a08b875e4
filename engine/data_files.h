#pragma once
// The two data files are named once, at start, beside the executable.
#include <string>

#include "engine/calc_state.h"
#include "engine/record_file.h"

inline constexpr const char* ToleranceFileName = "pasmir.dan";
inline constexpr const char* GeneralFileName = "t_ogolne.dan";

// A file of this name beside the data files says that they are a test's own
// small files, which the build's digests do not describe: they are then read
// as they are. The tests that copy a program without its data files write it.
inline constexpr const char* FixtureDataMarkerName = "fixture-data-files";

// Whether BindDataFiles checks the files against the build's. Only tests turn
// it off: the test support library does so for every test program, whose small
// data files the build's digests do not describe, and a test of the check turns
// it on again while it runs.
extern bool CheckBoundDataFiles;

// Binds the two files of `files` to the two names in
// `directory` (which ends in '/'), each to be refused unless it is the file the
// build made (its length and SHA-256 digest, or those of each block read, as
// `reading` says), unless `directory` holds the fixture marker or the check is off. An empty directory, an executable whose place could not be
// told, leaves both unbound: the first lookup then reports it instead of
// reading files of some other directory.
void BindDataFiles(DataFiles& files, const std::string& directory, DataReading reading = DataReading::WholeFile);
