#pragma once
// Writes finished data files so that none is ever left half-written: each is
// written to a temporary file in the target directory and renamed over its
// name only when all of them are complete.
#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

struct OutputFile {
    std::string Name;  // file name inside the directory
    std::vector<std::uint8_t> Bytes;
};

// Throws DataError when a file cannot be written; the temporary files are removed.
void WriteDataFiles(const std::string& directory, const std::vector<OutputFile>& files);

}  // namespace datagen
