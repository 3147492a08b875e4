// The panel's label tables against the window they describe: every label of the
// results box is in them (or is a heading), each value is a label of its own,
// and each caption stands on its value's row, to its left.
#include <QGroupBox>
#include <QLabel>
#include <QSet>
#include <QString>
#include <string>

#include <gtest/gtest.h>

#include "gui/gui_support.h"
#include "ui/results/panel_labels.h"

namespace {

// The length is passed explicitly because a string_view need not end in a null character.
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

TEST(PanelLabels, EveryLabelOfTheResultsBoxIsAValueACaptionOrAHeading) {
    WindowUnderTest w;
    QSet<const QLabel*> described;
    for (const QLabel* value : PanelValueLabels(*w)) {
        // Stops the test here, since the failure message below would dereference the pointer.
        ASSERT_NE(value, nullptr);
        // The lookup must come before the insert, or each label would look like a duplicate of
        // itself.
        EXPECT_FALSE(described.contains(value)) << value->objectName().toStdString() << " is listed twice";
        described.insert(value);
    }
    for (const Side side : {Side::Hole, Side::Shaft}) {
        for (const PanelLabel& caption : ColumnMembers(side).Captions) {
            // Member is a pointer to a member of the window, applied to this window to get the
            // label. A null one marks a figure without a caption and adds nothing to the set.
            if (caption.Member != nullptr) described.insert((*w).*caption.Member);
        }
    }
    const FitLineLabels fit = FitLabels(*w);
    described.insert(fit.FirstCaption);
    described.insert(fit.SecondCaption);
    for (const QLabel* heading : {w->StaticText8, w->StaticText9, w->StaticText10}) described.insert(heading);

    // Labels nested deeper in the box are not looked at. The check runs one way: a described label
    // that lies outside the box passes unnoticed here.
    for (const QLabel* label : w->GroupBox2->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        EXPECT_TRUE(described.contains(label)) << label->objectName().toStdString() << " is in no table";
    }
}

TEST(PanelLabels, ACaptionStandsOnItsValuesRowToItsLeft) {
    WindowUnderTest w;
    for (const Side side : {Side::Hole, Side::Shaft}) {
        const ColumnLabelMembers& members = ColumnMembers(side);
        const SideColumn<QLabel*> values = ColumnLabels(*w, side);
        for (const SideFigure figure : kSideFigures) {
            const PanelLabel caption = members.Captions[figure];
            SCOPED_TRACE(values[figure]->objectName().toStdString());
            // A missing caption label and an empty caption text must go together, so a table that
            // has one without the other fails.
            EXPECT_EQ(caption.Member == nullptr, PanelCaption(figure).empty());
            // Must precede the next line, because applying a null member pointer is undefined
            // behaviour.
            if (caption.Member == nullptr) continue;
            const QLabel* label = (*w).*caption.Member;
            EXPECT_EQ(label->text(), Text(PanelCaption(figure)));
            EXPECT_EQ(label->y(), values[figure]->y());
            EXPECT_LT(label->x(), values[figure]->x());
        }
    }
    // Just the positions are compared for the fit line; its caption texts change with the kind of
    // fit.
    const FitLineLabels fit = FitLabels(*w);
    EXPECT_EQ(fit.FirstCaption->y(), fit.First->y());
    EXPECT_LT(fit.FirstCaption->x(), fit.First->x());
    EXPECT_EQ(fit.SecondCaption->y(), fit.Second->y());
    EXPECT_LT(fit.SecondCaption->x(), fit.Second->x());
}

// The shaft's column lies right of the hole's, figure by figure.
TEST(PanelLabels, TheShaftColumnIsRightOfTheHoleColumn) {
    WindowUnderTest w;
    const SideColumn<QLabel*> hole = ColumnLabels(*w, Side::Hole);
    const SideColumn<QLabel*> shaft = ColumnLabels(*w, Side::Shaft);
    for (const SideFigure figure : kSideFigures) {
        SCOPED_TRACE(hole[figure]->objectName().toStdString());
        EXPECT_EQ(hole[figure]->y(), shaft[figure]->y());
        // The left side is the first pixel past the hole label, so the labels may touch but not
        // overlap: x 10 with width 30 allows a shaft label at 40.
        EXPECT_LE(hole[figure]->x() + hole[figure]->width(), shaft[figure]->x());
    }
}

}  // namespace
