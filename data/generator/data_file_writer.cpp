#include "data_file_writer.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "data_error.h"

namespace datagen {
namespace {

namespace fs = std::filesystem;

void RemoveQuietly(const std::vector<fs::path>& paths) {
    for (const auto& path : paths) {
        std::error_code ignored;
        fs::remove(path, ignored);
    }
}

void WriteWhole(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw DataError(path.string(), "cannot write the file");
}

}  // namespace

void WriteDataFiles(const std::string& directory, const std::vector<OutputFile>& files) {
    std::vector<fs::path> temporaries;
    try {
        for (const auto& file : files) {
            // The process id keeps two builds running at once apart.
            temporaries.push_back(fs::path(directory) / ("." + file.Name + ".tmp" + std::to_string(::getpid())));
            WriteWhole(temporaries.back(), file.Bytes);
        }
        for (std::size_t i = 0; i < files.size(); ++i) {
            std::error_code error;
            const auto target = fs::path(directory) / files[i].Name;
            fs::rename(temporaries[i], target, error);
            if (error) throw DataError(target.string(), "cannot replace the file: " + error.message());
        }
    } catch (...) {
        RemoveQuietly(temporaries);
        throw;
    }
}

}  // namespace datagen
