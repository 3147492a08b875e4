// On a plain screen with the window font: every caption of both windows is
// whole in every mode, with the results and both kinds of fit caption shown.
#include <QLabel>

#include <gtest/gtest.h>

#include "gui/caption_states.h"
#include "gui/gui_support.h"

namespace {

TEST(Captions, EveryCaptionIsWholeInEveryState) {
    WindowUnderTest w;
    const std::vector<std::string> cut = CutCaptionsInEveryState(*w);
    EXPECT_TRUE(cut.empty()) << Listed(cut);
}

// The fit captions are right-aligned in fixed boxes: they end where they ended
// in the 35-pixel design boxes, whatever their text.
TEST(Captions, FitCaptionsEndWhereTheDesignPutThem) {
    WindowUnderTest w;
    EXPECT_EQ(w->StaticText11->geometry().right() + 1, 16 + 35);
    EXPECT_EQ(w->StaticText12->geometry().right() + 1, 112 + 35);
    for (QLabel* caption : {w->StaticText11, w->StaticText12}) {
        EXPECT_EQ(caption->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    }
}

}  // namespace
