#pragma once
// How a front end finds its data files: it binds them once, and every
// computation of core/ reads them. The window and pasmir-calc compute with the
// program's own pair; a thread that computes beside others (the Python module)
// binds a pair of its own to the same directory.
#include <string>

#include "engine/calc_state.h"
#include "engine/record_file.h"

// The program's data files (the window's, pasmir-calc's).
DataFiles& ProgramDataFiles();

// Binds Files to the two names in Directory (ending in '/'; empty leaves them
// unbound, so that every lookup reports it), checked as BindDataFiles checks
// them. Every data file of the process is opened for reading only from the
// first call on.
void BindDataFilesReadOnly(DataFiles& Files, const std::string& Directory,
                           DataReading Reading = DataReading::WholeFile);

// While one lives, ProgramDataFiles() gives Files on this thread: code that
// computes through the program's data files (a tolerance chain's rows) reads
// this thread's own pair instead. Scopes nest.
class UsingDataFiles {
public:
    explicit UsingDataFiles(DataFiles& Files);
    ~UsingDataFiles();
    UsingDataFiles(const UsingDataFiles&) = delete;
    UsingDataFiles& operator=(const UsingDataFiles&) = delete;

private:
    DataFiles* previous_;
};

// The same for the program's own pair.
void BindProgramDataFiles(const std::string& Directory, DataReading Reading = DataReading::WholeFile);

// While one lives, this thread reads each data file in one version: the first
// lookup of a file in it states the file's identity (and reads the file again
// when it changed), and every later lookup trusts that statement instead of
// stating the file again (engine/record_file.h, DataSnapshotScope). A batch
// holds one while it answers what one read of its input brought, so a file
// replaced meanwhile is seen from the next read on and no answer mixes two
// versions of it. Outside one (the window, a single request, Python), every
// computation states the files anew.
class DataFilesCheckedOnce {
public:
    DataFilesCheckedOnce() = default;
    DataFilesCheckedOnce(const DataFilesCheckedOnce&) = delete;
    DataFilesCheckedOnce& operator=(const DataFilesCheckedOnce&) = delete;

private:
    DataSnapshotScope oneVersion_;
};
