// The classes a sheet writes on its bars, from what the computation showed.
#include <gtest/gtest.h>

#include "core/sheet_content.h"

namespace {

TEST(SheetBarClasses, EachSideShownGetsItsClass) {
    // One default SideValues stands for both sides, since the rows check which sides are present
    // and not their figures.
    SideValues side{};
    struct Case {
        const char* designation;
        bool hole, shaft;
        const char *holeClass, *shaftClass;
    };
    // A class is written when its side was computed, not because the designation names it:
    // JS10/js9 without a shaft leaves ShaftClass empty, and "m" has no slash, so both sides get
    // it.
    for (const Case& c : {Case{"H7/g6", true, true, "H7", "g6"}, Case{"JS10/js9", true, false, "JS10", "js9"},
                          Case{"H7", true, false, "H7", ""}, Case{"g6", false, true, "", "g6"},
                          Case{"m", true, true, "m", "m"}, Case{"", false, false, "", ""}}) {
        ComputedResult result;
        result.Designation = c.designation;
        if (c.hole) result.Hole = side;
        if (c.shaft) result.Shaft = side;
        DiagramTexts texts;
        AddBarClasses(texts, result);
        EXPECT_EQ(texts.HoleClass, c.holeClass) << c.designation;
        EXPECT_EQ(texts.ShaftClass, c.shaftClass) << c.designation;
    }
}

}  // namespace
