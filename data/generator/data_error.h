#pragma once
// The one failure of the generator: something in an input table is wrong.
// The text always starts with "file:line: " so that an editor can jump to it.
#include <cstddef>
#include <stdexcept>
#include <string>

namespace datagen {

class DataError : public std::runtime_error {
public:
    DataError(const std::string& file, std::size_t line, const std::string& message)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + message) {}
    // For failures that belong to no line (a file that cannot be opened or written).
    DataError(const std::string& file, const std::string& message)
        : std::runtime_error(file + ": " + message) {}
};

}  // namespace datagen
