// The classes with a value at a size: exactly those that a request of the
// class alone computes, in the catalogue's order whatever the file's order, a
// refused size listed as the single class's message, a missing record raised.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "catalogues/catalogue_tables.h"
#include "core/class_listing.h"
#include "core/result_json.h"
#include "engine/calc_state.h"
#include "engine/data_files.h"
#include "engine/record_file.h"
#include "support/fixture_files.h"

namespace {

constexpr std::uint8_t Range40_50 = 9;

struct Valued {
    std::uint8_t hole;
    const char* letter;
    std::uint8_t grade;
    std::int32_t upper, lower;
};

// The classes given values here, out of the catalogue's order; the file holds
// every other class of the range as a record without a value.
const std::vector<Valued> ValuedClasses = {
    {0, "zc", 11, 1000, 900}, {1, "H", 7, 25, 0},  {0, "g", 6, -9, -25}, {1, "A", 9, 400, 300},
    {1, "JS", 8, 19, -19},    {0, "js", 6, 8, -8}, {1, "H", 6, 16, 0},   {0, "a", 11, -310, -470},
};

class ClassListingFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetCalcState();
        FileMode = FileOpenMode::ReadOnly;
        BindDataFiles(State, dir_.Path().string() + "/");
    }
    void TearDown() override { ResetCalcState(); }

    // Every class of the catalogue for the range 40-50 mm, valued ones first in
    // the order above, leaving out `missing`.
    void WriteRange(const std::string& missing = {}, std::int32_t halfMarked = 0) {
        std::vector<ToleranceRecord> records;
        std::set<std::string> valued;
        for (const Valued& v : ValuedClasses) {
            records.push_back(MakeToleranceRecord(v.hole, v.grade, v.letter, Range40_50, v.upper, v.lower));
            valued.insert(v.letter + std::to_string(v.grade));
        }
        for (const std::uint8_t hole : {std::uint8_t{0}, std::uint8_t{1}}) {
            for (const std::string& letter : DeviationLetters(hole, FilterLevel::Full)) {
                for (const std::string& grade : Grades(hole, FilterLevel::Full, letter)) {
                    const std::string designation = letter + grade;
                    if (valued.count(designation) != 0 || designation == missing) continue;
                    // One class with only its lower deviation: still no value.
                    const std::int32_t lower = designation == "K7" ? halfMarked : NoValue;
                    records.push_back(MakeToleranceRecord(hole, static_cast<std::uint8_t>(std::stoi(grade)), letter,
                                                          Range40_50, NoValue, lower));
                }
            }
        }
        WriteToleranceFile(dir_.File("pasmir.dan"), records);
    }

    TempDir dir_;
};

TEST_F(ClassListingFixture, ListsTheValuedClassesInLetterThenGradeOrder) {
    WriteRange({}, -25);
    const ClassListing listing = ListClasses("45");
    EXPECT_EQ(listing.Error, 0);
    EXPECT_EQ(DecimalText(listing.Nominal), "45");
    EXPECT_EQ(listing.Holes, (std::vector<std::string>{"A9", "H6", "H7", "JS8"}));
    EXPECT_EQ(listing.Shafts, (std::vector<std::string>{"a11", "g6", "js6", "zc11"}));
    EXPECT_EQ(ClassListingJson(listing),
              "{\"schema\": 2, \"size\": 45, \"holes\": [\"A9\", \"H6\", \"H7\", \"JS8\"], "
              "\"shafts\": [\"a11\", \"g6\", \"js6\", \"zc11\"]}\n");
}

TEST_F(ClassListingFixture, TheSizeIsReadAsTheSizeBoxReadsIt) {
    WriteRange();
    const ClassListing listing = ListClasses("4,5e1");
    EXPECT_EQ(DecimalText(listing.Nominal), "45");
    EXPECT_EQ(listing.Holes.size(), 4u);
}

TEST_F(ClassListingFixture, ARefusedSizeListsNothingAndGivesTheSingleClassMessage) {
    WriteRange();
    for (const char* size : {"0", "-5", "3150,5", "abc", "", "1e999"}) {
        const ClassListing listing = ListClasses(size);
        EXPECT_EQ(listing.Error, 1) << size;
        EXPECT_TRUE(listing.Holes.empty() && listing.Shafts.empty()) << size;
        EXPECT_EQ(ClassListingJson(listing), "") << size;
    }
}

TEST_F(ClassListingFixture, AMissingRecordIsTheDataFilesError) {
    WriteRange("M6");
    EXPECT_EQ(InOutErrorOf([] { ListClasses("45"); }), IoErrorCode::ReadBeyondEnd);
}

TEST(ClassListingRealData, AgreesWithKnownClassesAt50mm) {
    ResetCalcState();
    FileMode = FileOpenMode::ReadOnly;
    BindDataFiles(State, std::string(PASMIR_BUILT_DATA_DIR) + "/");
    const ClassListing listing = ListClasses("50");
    auto listed = [](const std::vector<std::string>& side, const char* designation) {
        return std::find(side.begin(), side.end(), designation) != side.end();
    };
    for (const char* hole : {"H7", "JS6", "ZC11", "A9"}) EXPECT_TRUE(listed(listing.Holes, hole)) << hole;
    for (const char* shaft : {"g6", "js5", "h11", "j6"}) EXPECT_TRUE(listed(listing.Shafts, shaft)) << shaft;
    // j shafts stop at grade 8 in ISO 286-2.
    EXPECT_FALSE(listed(listing.Shafts, "j9"));
    EXPECT_FALSE(listed(listing.Holes, "g6"));
    ResetCalcState();
}

}  // namespace
