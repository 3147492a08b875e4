#pragma once
// Small data files written by the tests themselves.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/record_file.h"
#include "engine/records.h"

// A fresh directory under the system's temporary directory, removed at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// One record of "pasmir.dan" from its fields (letter of 1 or 2 characters).
ToleranceRecord MakeToleranceRecord(std::uint8_t hole, std::uint8_t grade, const std::string& letter,
                                    std::uint8_t range, std::int32_t upper, std::int32_t lower);
GeneralRecord MakeGeneralRecord(char classLetter, std::uint8_t range, std::int32_t deviation);

// Where the record of the given class and range lies in the bytes of a
// tolerance file, found by the records' byte layout (hole, grade, letter length,
// letter, range); the test fails, and std::out_of_range is thrown, when no
// record matches.
std::size_t OffsetOfToleranceRecord(const std::vector<std::uint8_t>& bytes, std::uint8_t hole, std::uint8_t grade,
                                    const std::string& letter, std::uint8_t range);

void WriteToleranceFile(const std::string& path, const std::vector<ToleranceRecord>& records);
void WriteGeneralFile(const std::string& path, const std::vector<GeneralRecord>& records);
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> ReadBytes(const std::string& path);

// While alive, files are opened with the permissions of an ordinary user even
// when the tests run as root (whose file access ignores permission bits), so
// that an unreadable or read-only file is refused as it would be for a user.
// Only this thread's file-system identity changes, and it is restored.
class OrdinaryUserFileAccess {
public:
    OrdinaryUserFileAccess();
    ~OrdinaryUserFileAccess();
    OrdinaryUserFileAccess(const OrdinaryUserFileAccess&) = delete;
    OrdinaryUserFileAccess& operator=(const OrdinaryUserFileAccess&) = delete;

private:
    bool changed_ = false;
};

// Every test program accepts its own small data files in BindDataFiles; while
// one of these lives, bound files are checked against the build's again, as in
// the programs.
class CheckingBoundDataFiles {
public:
    CheckingBoundDataFiles();
    ~CheckingBoundDataFiles();
    CheckingBoundDataFiles(const CheckingBoundDataFiles&) = delete;
    CheckingBoundDataFiles& operator=(const CheckingBoundDataFiles&) = delete;

private:
    bool saved_;
};

// Runs `call` and returns the number of the input/output error it raised, or 0
// when it raised none; the error's text must be the one of its number (naming
// the file `fileName` where the text names one).
template <class Call>
int InOutErrorOf(Call&& call, std::string_view fileName = {}) {
    try {
        call();
    } catch (const InOutError& error) {
        EXPECT_EQ(error.what(), InOutError::TextFor(error.ErrorCode(), fileName));
        return error.ErrorCode();
    }
    return 0;
}
