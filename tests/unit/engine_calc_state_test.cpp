// The start-up state of the bound data files, and the reset that tests use to return to it.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/calc_state.h"
#include "engine/proc.h"
#include "support/fixture_files.h"

namespace {

TEST(CalcState, StartsAtZeroAndResetReturnsThere) {
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(State.ToleranceFile.Path().empty());
        EXPECT_TRUE(State.GeneralFile.Path().empty());
        EXPECT_FALSE(State.ToleranceFile.IsOpen());
        EXPECT_FALSE(State.GeneralFile.IsOpen());
        // Bind both files, with one left open by a failed read.
        TempDir dir;
        WriteToleranceFile(dir.File("pasmir.dan"), {MakeToleranceRecord(1, 7, "H", 9, 25, 0)});
        WriteGeneralFile(dir.File("t_ogolne.dan"), {MakeGeneralRecord('m', 4, 300)});
        State.ToleranceFile.Assign(dir.File("pasmir.dan"));
        State.GeneralFile.Assign(dir.File("t_ogolne.dan"));
        FindGeneralTolerance(State.GeneralFile, "m", 50);
        EXPECT_THROW(FindDeviations(State.ToleranceFile, 1, "H", 6, 50), InOutError);
        ASSERT_TRUE(State.ToleranceFile.IsOpen());
        ResetCalcState();
    }
}

}  // namespace
