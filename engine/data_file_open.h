#pragma once
// Opening a data file and the errors of the file layer, shared by its reading
// from the disk (record_file.cpp) and its copy in memory (record_snapshot.cpp).
#include <string>
#include <string_view>

namespace record_io {

// Raises InOutError with the file layer's own text for `code` (IoErrorCode).
[[noreturn]] void Raise(int code);
// An operating-system error, as "I/O error <number>".
[[noreturn]] void RaiseSystemError(int error);
// "Invalid size of <name> (over 64 MiB)".
[[noreturn]] void RaiseTooLarge(const std::string& path);
std::string_view BaseName(std::string_view path);

// Opens the regular file that `path` names for reading, in the global FileMode,
// or raises the file layer's error for why it cannot; see record_file.cpp's Reset.
int OpenDataFile(const std::string& path);

}  // namespace record_io
