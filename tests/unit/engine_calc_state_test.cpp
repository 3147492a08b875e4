// The start-up state, and the reset that tests use to return to it.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/calc_state.h"
#include "engine/proc.h"
#include "support/fixture_files.h"

namespace {

// Runs the same checks in two rounds: the first sees State as the test finds it, the second sees
// what ResetCalcState left after a round of changes. Each round ends by binding both data files,
// running a lookup that fails with its file open, overwriting further fields by hand and
// resetting. A field that the reset missed would therefore show up at the top of the second round.
TEST(CalcState, StartsAtZeroAndResetReturnsThere) {
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(State.ToleranceFile.Path().empty());
        EXPECT_TRUE(State.GeneralFile.Path().empty());
        EXPECT_FALSE(State.ToleranceFile.IsOpen());
        EXPECT_FALSE(State.GeneralFile.IsOpen());
        EXPECT_EQ(EncodeToleranceRecord(State.ToleranceBuffer), ToleranceRecordBytes{});
        EXPECT_EQ(EncodeGeneralRecord(State.GeneralBuffer), GeneralRecordBytes{});
        EXPECT_EQ(State.ChosenGrade, 0);
        EXPECT_EQ(State.FoundTolerance, 0);
        EXPECT_EQ(State.FoundUpper, 0);
        EXPECT_EQ(State.FoundLower, 0);
        for (double value : {State.HoleUpper, State.HoleLower, State.ShaftUpper, State.ShaftLower,
                             State.HoleTolerance, State.ShaftTolerance, State.NominalSize, State.HoleMax,
                             State.HoleMin, State.ShaftMax, State.ShaftMin, State.FitMax, State.FitMin})
            EXPECT_EQ(value, 0.0);
        for (int flag : {State.HoleChosen, State.ValueFound, State.DiagramOpen, State.HoleValid, State.ShaftValid})
            EXPECT_EQ(flag, 0);
        for (int pixels : {State.ZeroLineY, State.DiagramTop, State.ExpandedClientHeight, State.InitialClientHeight})
            EXPECT_EQ(pixels, 0);

        // Dirty every kind of field, with a file left open by a failed read.
        TempDir dir;
        // Only grade 7 is written, so the grade 6 lookup below runs out of records and throws with
        // the file still open.
        WriteToleranceFile(dir.File("pasmir.dan"), {MakeToleranceRecord(1, 7, "H", 9, 25, 0)});
        WriteGeneralFile(dir.File("t_ogolne.dan"), {MakeGeneralRecord('m', 4, 300)});
        State.ToleranceFile.Assign(dir.File("pasmir.dan"));
        State.GeneralFile.Assign(dir.File("t_ogolne.dan"));
        FindGeneralTolerance("m", 50);
        EXPECT_THROW(FindDeviations(1, "H", 6, 50), InOutError);
        // Without an open file here, the next round's IsOpen check would prove nothing about the
        // reset.
        ASSERT_TRUE(State.ToleranceFile.IsOpen());
        State.ChosenGrade = 7;
        State.FoundTolerance = 5;
        State.HoleUpper = State.ShaftMin = State.FitMin = State.NominalSize = 1.5;
        State.HoleChosen = State.DiagramOpen = State.HoleValid = State.ShaftValid = 1;
        State.ZeroLineY = State.DiagramTop = State.ExpandedClientHeight = State.InitialClientHeight = 9;
        // Comes before dir goes out of scope, so State is no longer bound to paths inside it.
        ResetCalcState();
    }
}

}  // namespace
