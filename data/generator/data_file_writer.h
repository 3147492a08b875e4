#pragma once
// Writes finished data files so that an interrupted run leaves either the files
// that were there or the new ones, never a mix and never a temporary file: each
// is written to a temporary file in the target directory and flushed to the
// disk; then all of them are renamed over their names with the interrupting
// signals held back, and the directory is flushed. Only a run killed outright
// between two renames, or a rename that fails, leaves a mix (the program's
// digests refuse the file that does not belong). SIGINT, SIGTERM, SIGHUP and
// SIGQUIT before that remove the temporary files and end the run as the signal
// does. A run killed outright (SIGKILL, a crash) can leave a temporary file;
// the next run removes those of runs no longer alive.
#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

struct OutputFile {
    std::string Name;  // file name inside the directory
    std::vector<std::uint8_t> Bytes;
};

// The steps of a run, for tests that interrupt it at each of them.
enum class WriteStep { TemporaryWritten, Renamed };
using WriteStepHook = void (*)(WriteStep step, const std::string& name);

// Throws DataError when a file cannot be written; the temporary files are removed.
void WriteDataFiles(const std::string& directory, const std::vector<OutputFile>& files,
                    WriteStepHook afterStep = nullptr);

}  // namespace datagen
