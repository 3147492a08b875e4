// The lookups through the copy in memory and its index against the plain scan of
// the file on disk, over the real data files: for every record's field at a
// size of its range, and for fields and classes the files do not hold, the
// same figures, the same state left behind, the same error.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/calc_state.h"
#include "engine/data_files.h"
#include "engine/proc.h"
#include "engine/wybor_zakresu.h"
#include "support/fixture_files.h"
#include "support/lookup_outcome.h"

namespace {

// Every lookup leaves no file open for the next one.
template <class Call>
LookupOutcome OutcomeOf(Call lookup) {
    const LookupOutcome o = LookupOutcomeOf(lookup);
    State.ToleranceFile.Close();
    State.GeneralFile.Close();
    return o;
}

class LookupTableDifferential : public ::testing::TestWithParam<std::uint8_t> {
protected:
    void SetUp() override {
        ResetCalcState();
        FileMode = FileOpenMode::ReadOnly;
        CheckingBoundDataFiles checked;
        BindDataFiles(State, std::string(PASMIR_BUILT_DATA_DIR) + "/");
    }
    void TearDown() override {
        ResetCalcState();
        FileMode = FileOpenMode::ReadWrite;
    }
};

// Sizes of a range: its upper bound, which lies in it, and one just above the
// bound below it.
std::vector<double> SizesOfRange(std::uint8_t range) {
    const double upper = ToleranceRangeUpperBounds[range - 1];
    const double below = range == 1 ? 0.0 : ToleranceRangeUpperBounds[range - 2];
    return {upper, below + (upper - below) / 1000};
}

// Parameter: the first letter byte of the records compared, so that the file's
// 41,328 records are shared among a few dozen tests.
TEST_P(LookupTableDifferential, EveryRecordOfTheToleranceFile) {
    const std::vector<std::uint8_t> file = ReadBytes(std::string(PASMIR_BUILT_DATA_DIR) + "/" + ToleranceFileName);
    ASSERT_EQ(file.size() % ToleranceRecordSize, 0u);
    std::size_t compared = 0;
    for (std::size_t at = 0; at < file.size(); at += ToleranceRecordSize) {
        const std::uint8_t* r = file.data() + at;
        if (r[3] != GetParam()) continue;
        const std::string letter(reinterpret_cast<const char*>(r + 3), r[2]);
        for (double size : SizesOfRange(r[5])) {
            const LookupOutcome table = OutcomeOf(Lookup(FindDeviations, r[0], letter, r[1], size));
            const LookupOutcome scan = OutcomeOf(Lookup(ScanDeviations, r[0], letter, r[1], size));
            ASSERT_EQ(table, scan) << "record " << at / ToleranceRecordSize << " at " << size << ": "
                                   << Describe(table) << " / " << Describe(scan);
            ++compared;
        }
    }
    EXPECT_GT(compared, 0u);
}

// The first letters of the fields of ISO 286, holes and shafts.
constexpr char Shares[] = "ABCDEFGHJKMNPRSTUVXYZabcdefghjkmnprstuvxyz";

INSTANTIATE_TEST_SUITE_P(FirstLetters, LookupTableDifferential,
                         ::testing::ValuesIn(std::vector<std::uint8_t>(Shares, Shares + sizeof Shares - 1)),
                         [](const auto& info) {
                             const char c = static_cast<char>(info.param);
                             return std::string(c >= 'a' ? "shaft_" : "hole_") + c;
                         });

TEST(LookupTableDifferentialShares, TakeInEveryRecord) {
    const std::vector<std::uint8_t> file = ReadBytes(std::string(PASMIR_BUILT_DATA_DIR) + "/" + ToleranceFileName);
    for (std::size_t at = 0; at < file.size(); at += ToleranceRecordSize)
        ASSERT_NE(std::strchr(Shares, file[at + 3]), nullptr) << "record " << at / ToleranceRecordSize;
}

// Fields that no record holds: the whole file is read, and the last record is
// left in the buffer, the file open.
TEST(LookupTableDifferentialMisses, FieldsTheToleranceFileDoesNotHold) {
    ResetCalcState();
    FileMode = FileOpenMode::ReadOnly;
    {
        CheckingBoundDataFiles checked;
        BindDataFiles(State, std::string(PASMIR_BUILT_DATA_DIR) + "/");
    }
    const struct {
        std::uint8_t hole;
        const char* letter;
        std::uint8_t grade;
    } misses[] = {{1, "H", 0}, {1, "H", 19}, {0, "H", 7}, {1, "h", 7}, {1, "I", 7}, {1, "HH", 7},
                  {1, "", 7},  {2, "H", 7},  {1, "J", 7}, {0, "j", 6}, {1, "zc", 9}, {255, "ZC", 255}};
    for (const auto& m : misses) {
        for (double size : {0.001, 50.0, 3150.0}) {
            const LookupOutcome table = OutcomeOf(Lookup(FindDeviations, m.hole, m.letter, m.grade, size));
            const LookupOutcome scan = OutcomeOf(Lookup(ScanDeviations, m.hole, m.letter, m.grade, size));
            EXPECT_EQ(table, scan) << m.letter << int{m.grade} << " at " << size << ": " << Describe(table) << " / "
                                   << Describe(scan);
        }
    }
    ResetCalcState();
    FileMode = FileOpenMode::ReadWrite;
}

// Every class byte at sizes on and beside every range bound of the general
// file, inside and outside its table.
TEST(LookupTableDifferentialGeneral, EveryClassAtEverySize) {
    ResetCalcState();
    FileMode = FileOpenMode::ReadOnly;
    {
        CheckingBoundDataFiles checked;
        BindDataFiles(State, std::string(PASMIR_BUILT_DATA_DIR) + "/");
    }
    std::vector<double> sizes = {0.5, 0.4999, 4000.5, 1e9};
    for (double bound : GeneralRangeUpperBounds) sizes.insert(sizes.end(), {bound, bound + 0.001, bound - 0.001});
    std::vector<std::string> classes = {"", "mm", "fv"};
    for (int c = 1; c < 256; ++c) classes.push_back(std::string(1, static_cast<char>(c)));
    for (const std::string& cls : classes) {
        for (double size : sizes) {
            const LookupOutcome table = OutcomeOf(Lookup(FindGeneralTolerance, cls, size));
            const LookupOutcome scan = OutcomeOf(Lookup(ScanGeneralTolerance, cls, size));
            ASSERT_EQ(table, scan) << "class '" << cls << "' at " << size << ": " << Describe(table) << " / "
                                   << Describe(scan);
        }
    }
    ResetCalcState();
    FileMode = FileOpenMode::ReadWrite;
}

}  // namespace

namespace {

// A file that opens but cannot be read (opened for writing only): the error
// comes with the first read, the general lookup finds nothing, and the file
// stays open, as when it is read from the disk.
TEST(LookupTableDifferentialUnreadable, AFileOpenedForWritingOnly) {
    ResetCalcState();
    TempDir dir;
    WriteToleranceFile(dir.File("pasmir.dan"), {MakeToleranceRecord(1, 7, "H", 9, 25, 0)});
    WriteGeneralFile(dir.File("t_ogolne.dan"), {MakeGeneralRecord('m', 4, 300)});
    State.ToleranceFile.Assign(dir.File("pasmir.dan"));
    State.GeneralFile.Assign(dir.File("t_ogolne.dan"));
    FileMode = FileOpenMode::WriteOnly;
    const LookupOutcome table = OutcomeOf(Lookup(FindDeviations, 1, "H", 7, 50));
    const LookupOutcome scan = OutcomeOf(Lookup(ScanDeviations, 1, "H", 7, 50));
    EXPECT_EQ(table, scan) << Describe(table) << " / " << Describe(scan);
    EXPECT_NE(scan.code, 0);
    const LookupOutcome generalTable = OutcomeOf(Lookup(FindGeneralTolerance, "m", 50));
    const LookupOutcome generalScan = OutcomeOf(Lookup(ScanGeneralTolerance, "m", 50));
    EXPECT_EQ(generalTable, generalScan) << Describe(generalTable) << " / " << Describe(generalScan);
    EXPECT_FALSE(generalScan.found.has_value());
    FileMode = FileOpenMode::ReadOnly;
    const LookupOutcome readable = OutcomeOf(Lookup(FindDeviations, 1, "H", 7, 50));
    EXPECT_EQ(readable.code, 0);
    ASSERT_TRUE(readable.found.has_value());
    EXPECT_EQ(readable.found->Upper, 25);
    ResetCalcState();
    FileMode = FileOpenMode::ReadWrite;
}

}  // namespace
