#pragma once
// Writes fuzzer bytes as a data file and binds it, so that a lookup reads them
// exactly as it reads a real file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

// One file per fuzzing process, removed when the process ends.
inline std::string WriteFuzzFile(const char* name, const std::uint8_t* data, std::size_t size) {
    static const std::string path = [name] {
        static std::string made = std::string("/tmp/pasmir-fuzz-") + std::to_string(getpid()) + "-" + name;
        std::atexit([] { std::remove(made.c_str()); });
        return made;
    }();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return path;
    if (size > 0) std::fwrite(data, 1, size, file);
    std::fclose(file);
    return path;
}
