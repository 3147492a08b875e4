#include "core/data_binding.h"

#include "engine/data_files.h"

namespace {

thread_local DataFiles* ThreadFiles = nullptr;

}  // namespace

DataFiles& ProgramDataFiles() { return ThreadFiles != nullptr ? *ThreadFiles : State; }

UsingDataFiles::UsingDataFiles(DataFiles& Files) : previous_(ThreadFiles) { ThreadFiles = &Files; }

UsingDataFiles::~UsingDataFiles() { ThreadFiles = previous_; }

void BindDataFilesReadOnly(DataFiles& Files, const std::string& Directory, DataReading Reading) {
    // Written once, before any thread reads a file: the mode is read by every
    // opening and must not change under one.
    if (FileMode != FileOpenMode::ReadOnly) FileMode = FileOpenMode::ReadOnly;
    BindDataFiles(Files, Directory, Reading);
}

void BindProgramDataFiles(const std::string& Directory, DataReading Reading) {
    BindDataFilesReadOnly(ProgramDataFiles(), Directory, Reading);
}
