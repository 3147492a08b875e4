// The data files are bound to the directory of the executable, and to nothing
// when that directory cannot be told.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/calc_state.h"
#include "engine/data_files.h"
#include "engine/proc.h"
#include "support/fixture_files.h"

namespace {

class DataFilesBinding : public ::testing::Test {
protected:
    void SetUp() override { ResetCalcState(); }
    void TearDown() override {
        ResetCalcState();
        if (!previous_.empty()) std::filesystem::current_path(previous_);
    }
    void WorkIn(const TempDir& dir) {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dir.Path());
    }

private:
    std::filesystem::path previous_;
};

TEST_F(DataFilesBinding, NamesBothFilesInTheDirectory) {
    BindDataFiles(State, "/opt/pasmir/");
    EXPECT_EQ(State.ToleranceFile.Path(), "/opt/pasmir/pasmir.dan");
    EXPECT_EQ(State.GeneralFile.Path(), "/opt/pasmir/t_ogolne.dan");
}

// An empty directory unbinds both files, also after an earlier binding, and the
// lookups then report it instead of reading the files of the working directory.
TEST_F(DataFilesBinding, EmptyDirectoryLeavesBothFilesUnbound) {
    TempDir dir;
    WriteToleranceFile(dir.File("pasmir.dan"), {MakeToleranceRecord(1, 7, "H", 9, 25, 0)});
    WriteGeneralFile(dir.File("t_ogolne.dan"), {MakeGeneralRecord('m', 4, 300)});
    WorkIn(dir);
    BindDataFiles(State, dir.Path().string() + "/");
    BindDataFiles(State, "");
    EXPECT_EQ(State.ToleranceFile.Path(), "");
    EXPECT_EQ(State.GeneralFile.Path(), "");
    EXPECT_EQ(InOutErrorOf([] { FindDeviations(State.ToleranceFile, 1, "H", 7, 50.0); }), IoErrorCode::InvalidFilename);
    EXPECT_EQ(InOutErrorOf([] { FindGeneralTolerance(State.GeneralFile, "m", 50.0); }), IoErrorCode::InvalidFilename);
}

}  // namespace
