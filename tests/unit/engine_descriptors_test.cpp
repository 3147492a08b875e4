// A lookup that fails leaves its data file open; the next lookup must close it
// before it opens the file again, or every failed lookup of a long session
// costs the process one more open descriptor.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "engine/calc_state.h"
#include "engine/proc.h"
#include "engine/wybor_zakresu.h"
#include "support/fixture_files.h"

namespace fs = std::filesystem;

namespace {

// The open descriptors of this process, as the kernel lists them.
std::size_t OpenDescriptors() {
    std::size_t count = 0;
    std::error_code error;
    for (fs::directory_iterator it("/proc/self/fd", error), end; !error && it != end; it.increment(error)) {
        ++count;
    }
    EXPECT_FALSE(error) << error.message();
    return count;
}

constexpr int FailedLookups = 5;

class OpenDescriptorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetCalcState();
        FileMode = FileOpenMode::ReadOnly;
    }
    void TearDown() override {
        ResetCalcState();  // closes what a failed lookup left open
        FileMode = FileOpenMode::ReadWrite;
    }
    TempDir dir_;
};

TEST_F(OpenDescriptorsTest, FailedDeviationLookupsLeaveAtMostOneFileOpen) {
    const std::string path = dir_.File("pasmir.dan");
    WriteToleranceFile(path, {MakeToleranceRecord(1, 7, "H", SizeRange(50), 25, 0)});
    State.ToleranceFile.Assign(path);
    const std::size_t before = OpenDescriptors();

    for (int i = 0; i < FailedLookups; ++i) {
        SCOPED_TRACE(i);
        // g6 has no record: the scan runs past the end of the file.
        EXPECT_EQ(InOutErrorOf([] { FindDeviations(State.ToleranceFile, 0, "g", 6, 50); }), IoErrorCode::ReadBeyondEnd);
        EXPECT_EQ(OpenDescriptors(), before + 1);
    }

    EXPECT_TRUE(FindDeviations(State.ToleranceFile, 1, "H", 7, 50).has_value());
    EXPECT_EQ(OpenDescriptors(), before);
}

TEST_F(OpenDescriptorsTest, FailedGeneralLookupsLeaveAtMostOneFileOpen) {
    const std::string empty = dir_.File("empty.dan");
    const std::string sound = dir_.File("t_ogolne.dan");
    WriteGeneralFile(empty, {});
    WriteGeneralFile(sound, {MakeGeneralRecord('m', *GeneralSizeRange(50), 300)});
    State.GeneralFile.Assign(empty);
    const std::size_t before = OpenDescriptors();

    for (int i = 0; i < FailedLookups; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(InOutErrorOf([] { FindGeneralTolerance(State.GeneralFile, "m", 50); }), IoErrorCode::ReadBeyondEnd);
        EXPECT_EQ(OpenDescriptors(), before + 1);
    }

    // Binding the file to another path closes what the failures left open.
    State.GeneralFile.Assign(sound);
    EXPECT_EQ(OpenDescriptors(), before);
    const std::optional<FoundDeviations> found = FindGeneralTolerance(State.GeneralFile, "m", 50);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->Upper, 300);
    EXPECT_EQ(OpenDescriptors(), before);
}

TEST_F(OpenDescriptorsTest, SuccessfulLookupsOpenNothingThatStays) {
    const std::string tolerance = dir_.File("pasmir.dan");
    const std::string general = dir_.File("t_ogolne.dan");
    WriteToleranceFile(tolerance, {MakeToleranceRecord(1, 7, "H", SizeRange(50), 25, 0)});
    WriteGeneralFile(general, {MakeGeneralRecord('m', *GeneralSizeRange(50), 300)});
    State.ToleranceFile.Assign(tolerance);
    State.GeneralFile.Assign(general);
    const std::size_t before = OpenDescriptors();

    for (int i = 0; i < FailedLookups; ++i) {
        EXPECT_TRUE(FindDeviations(State.ToleranceFile, 1, "H", 7, 50).has_value());
        EXPECT_TRUE(FindGeneralTolerance(State.GeneralFile, "m", 50).has_value());
        // No record: the end of the file, no error.
        EXPECT_FALSE(FindGeneralTolerance(State.GeneralFile, "f", 50).has_value());
    }
    EXPECT_EQ(OpenDescriptors(), before);
}

}  // namespace
