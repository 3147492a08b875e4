/*
 * Calls the routines that fill the window's combo boxes directly and checks the items, the
 * selected index and the shown text they leave behind. The mode is set with the tab's signals
 * blocked, so the window's own switching code does not fill the boxes first and each result
 * belongs to the routine under test. Boxes that a fill must not touch are loaded beforehand with
 * marker items and compared afterwards. Selections are also made with signals blocked, so a list
 * that depends on another is refilled only when the test asks for it. The last test turns this
 * round and listens to the boxes, to show that the fills themselves are silent.
 */
#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QStringList>
#include <QTabWidget>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "gui/gui_support.h"
#include "ui/window_routines.h"

namespace {

QStringList Words(const QString& spaced) {
    // Splitting an empty string gives a list with one empty entry, not an empty list, so the empty
    // case is answered separately. The cases that expect no items rely on this.
    return spaced.isEmpty() ? QStringList() : spaced.split(QLatin1Char(' '));
}

QStringList Items(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
}

QStringList GradesOneToEighteen() {
    QStringList grades;
    for (int g = 1; g <= 18; ++g) grades << QString::number(g);
    return grades;
}

// Changes the tab from code, as the program does, so that the mode switch does not run.
void SetMode(TForm1& window, int mode) {
    // The blocker holds back the signals of the tab widget until the function returns, then
    // restores them. The page does change, but the boxes keep the items they had until a fill is
    // called.
    const QSignalBlocker blocker(window.PageControl1);
    window.PageControl1->setCurrentIndex(mode);
}

// Puts recognisable items into a box that a fill must leave alone.
void PutSentinel(QComboBox* box) {
    const QSignalBlocker blocker(box);
    box->clear();
    box->addItems({QStringLiteral("x1"), QStringLiteral("x2")});
    // The second item is selected because most fills select the first: a box that was refilled or
    // merely reset shows up by its index as well as by its texts.
    box->setCurrentIndex(1);
}

void ExpectSentinel(const QComboBox* box) {
    EXPECT_EQ(Items(box), QStringList({QStringLiteral("x1"), QStringLiteral("x2")}));
    EXPECT_EQ(box->currentIndex(), 1);
}

// An empty list must leave index −1 and no text, and the selected argument is then ignored.
// Otherwise it has to be a valid index into the items.
void ExpectFilled(const QComboBox* box, const QStringList& items, int selected = 0) {
    EXPECT_EQ(Items(box), items);
    if (items.isEmpty()) {
        EXPECT_EQ(box->currentIndex(), -1);
        EXPECT_EQ(box->currentText(), QString());
    } else {
        EXPECT_EQ(box->currentIndex(), selected);
        EXPECT_EQ(box->currentText(), items.at(selected));
    }
}

void SelectFromCode(QComboBox* box, const QString& text) {
    const QSignalBlocker blocker(box);
    // The search is exact and case-sensitive, so "h" does not find "H". A missing text gives −1,
    // which clears the selection and makes the assertion below fail. That assertion ends this
    // helper, not the calling test.
    box->setCurrentIndex(box->findText(text));
    ASSERT_EQ(box->currentText(), text);
}

TEST(FillDeviationList, FiltersOfModeZeroGoToComboBox1WithTheFirstLetterSelected) {
    struct Case {
        std::uint8_t hole, onlyNormal, onlyPreferred;
        const char* letters;
    };
    // The third flag counts only together with the second: the first two rows differ in it and
    // expect the same full list. With both set the list gets shorter still, as for shafts, where
    // "m", "t" and "u" drop out.
    const Case cases[] = {
        {1, 0, 0, "A B C CD D E EF F FG G H JS J K M N P R S T U V X Y Z ZA ZB ZC"},
        {1, 0, 1, "A B C CD D E EF F FG G H JS J K M N P R S T U V X Y Z ZA ZB ZC"},
        {0, 0, 1, "a b c cd d e ef f fg g h js j k m n p r s t u v x y z za zb zc"},
        {1, 1, 0, "A B C D E F G H JS K M N P R S T"},
        {0, 1, 0, "a b c d e f g h js k m n p r s t u"},
        {0, 1, 1, "a b c d e f g h js k n p r s"},
        {1, 1, 1, "A B C D E F G H JS K N P R S"},
    };
    WindowUnderTest w;
    SetMode(*w, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letters);
        // The last item is selected before each fill, so index 0 afterwards shows that the fill
        // reset the selection and did not just find it there.
        SelectFromCode(w->ComboBox1, w->ComboBox1->itemText(w->ComboBox1->count() - 1));
        FillDeviationList(*w, c.hole, c.onlyNormal, c.onlyPreferred);
        ExpectFilled(w->ComboBox1, Words(QString::fromLatin1(c.letters)));
    }
    // The same routine is run again to state the sizes outright: 16 normal hole letters and 14
    // preferred shaft letters.
    FillDeviationList(*w, 1, 1, 0);
    EXPECT_EQ(w->ComboBox1->count(), 16);
    EXPECT_EQ(w->ComboBox1->currentText(), QStringLiteral("A"));
    FillDeviationList(*w, 0, 1, 1);
    EXPECT_EQ(w->ComboBox1->count(), 14);
    EXPECT_EQ(w->ComboBox1->findText(QStringLiteral("m")), -1);
}

TEST(FillGradeList, GradesOfALetterReplaceTheListAndSelectTheFirst) {
    struct Case {
        std::uint8_t hole, onlyNormal, onlyPreferred;
        const char* letter;
        const char* grades;
    };
    // The case of the letter must suit the side: "h" as a shaft has six grades, "H" as a shaft has
    // none. A letter without grades at the chosen level, like "U" for normal holes or "m" for
    // preferred shafts, empties the list and does not fall back to the full one.
    const Case cases[] = {
        {0, 1, 0, "u", "7"},
        {1, 1, 0, "U", ""},
        {1, 1, 1, "H", "7 8 9 11"},
        {0, 1, 0, "h", "5 6 7 8 9 11"},
        {0, 1, 0, "H", ""},
        {1, 1, 0, "JS", "6 7 8"},
        {0, 1, 1, "m", ""},
        {1, 1, 1, "", ""},
    };
    WindowUnderTest w;
    SetMode(*w, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("letter '") + c.letter + "'");
        // Start from the full list with its last entry chosen: the old items and
        // selection must be gone afterwards.
        FillGradeList(*w, 1, 0, 0, "H");
        SelectFromCode(w->ComboBox2, QStringLiteral("18"));
        FillGradeList(*w, c.hole, c.onlyNormal, c.onlyPreferred, c.letter);
        ExpectFilled(w->ComboBox2, Words(QString::fromLatin1(c.grades)));
    }
}

TEST(FillGradeList, FullLevelGivesOneToEighteenWhateverTheLetter) {
    WindowUnderTest w;
    SetMode(*w, 0);
    // The set mixes letters of both sides with an empty one. "U" has no normal grades as a hole,
    // yet without the normal filter it gets all eighteen like the rest.
    for (const char* letter : {"H", "za", "J", "", "U"}) {
        for (std::uint8_t onlyPreferred : {0, 1}) {
            SCOPED_TRACE(letter);
            FillGradeList(*w, 1, 1, 0, "A");  // a one-entry list first
            FillGradeList(*w, 0, 0, onlyPreferred, letter);
            ExpectFilled(w->ComboBox2, GradesOneToEighteen());
        }
    }
}

TEST(FillLists, OutsideModeTwoOnlyComboBox1AndComboBox2AreFilled) {
    WindowUnderTest w;
    // In these modes a shaft shares the first two boxes with the hole: the side flag picks the
    // letters, not the box. The other two boxes are marked anew in each round, so a stray fill in
    // one mode cannot hide behind an earlier one.
    for (int mode : {0, 1, 3}) {
        SCOPED_TRACE(mode);
        SetMode(*w, mode);
        PutSentinel(w->ComboBox3);
        PutSentinel(w->ComboBox4);
        FillDeviationList(*w, 0, 0, 0);
        FillGradeList(*w, 0, 1, 0, "g");
        ExpectFilled(w->ComboBox1, Words(QStringLiteral(
                                       "a b c cd d e ef f fg g h js j k m n p r s t u v x y z za zb zc")));
        ExpectFilled(w->ComboBox2, Words(QStringLiteral("5 6")));
        ExpectSentinel(w->ComboBox3);
        ExpectSentinel(w->ComboBox4);
    }
}

TEST(FillLists, ModeTwoSendsTheShaftToComboBox3AndComboBox4) {
    WindowUnderTest w;
    SetMode(*w, 2);
    FillDeviationList(*w, 1, 0, 0);
    FillGradeList(*w, 1, 0, 0, "A");
    PutSentinel(w->ComboBox3);
    PutSentinel(w->ComboBox4);
    // The hole letters are kept for comparison, because the later shaft fill must leave the same
    // 28 items in ComboBox1 while moving its selection from "H" back to "A".
    const QStringList holes = Items(w->ComboBox1);
    ASSERT_EQ(holes.size(), 28);
    EXPECT_EQ(holes.front(), QStringLiteral("A"));
    ExpectSentinel(w->ComboBox3);
    ExpectSentinel(w->ComboBox4);

    // The shaft letters go to ComboBox3; the hole letter still starts over.
    SelectFromCode(w->ComboBox1, QStringLiteral("H"));
    SelectFromCode(w->ComboBox2, QStringLiteral("7"));
    FillDeviationList(*w, 0, 0, 0);
    ExpectFilled(w->ComboBox3, Words(QStringLiteral(
                                   "a b c cd d e ef f fg g h js j k m n p r s t u v x y z za zb zc")));
    ExpectFilled(w->ComboBox1, holes, 0);
    EXPECT_EQ(w->ComboBox2->currentText(), QStringLiteral("7"));

    // The first marker is selected so that "1" afterwards comes from the new list. The hole's
    // grade "7" must survive this fill, as it belongs to the other side.
    SelectFromCode(w->ComboBox4, QStringLiteral("x1"));
    FillGradeList(*w, 0, 0, 0, "a");
    ExpectFilled(w->ComboBox4, GradesOneToEighteen());
    EXPECT_EQ(w->ComboBox2->currentText(), QStringLiteral("7"));

    // A hole's grades still go to ComboBox2 in this mode.
    PutSentinel(w->ComboBox4);
    FillGradeList(*w, 1, 0, 0, "H");
    ExpectFilled(w->ComboBox2, GradesOneToEighteen());
    ExpectSentinel(w->ComboBox4);
}

TEST(FillBaseFieldList, EachSystemFillsItsOwnBox) {
    WindowUnderTest w;
    SetMode(*w, 1);
    PutSentinel(w->ComboBox2);
    // The first flag picks the basis and with it the box: 1 writes hole fields to ComboBox1, 0
    // writes shaft fields to ComboBox2. The second narrows the list to preferred fields, here from
    // eight holes to four and from nine shafts to four.
    FillBaseFieldList(*w, 1, 0);
    ExpectFilled(w->ComboBox1, Words(QStringLiteral("H5 H6 H7 H8 H9 H10 H11 H12")));
    ExpectSentinel(w->ComboBox2);
    FillBaseFieldList(*w, 1, 1);
    ExpectFilled(w->ComboBox1, Words(QStringLiteral("H7 H8 H9 H11")));

    PutSentinel(w->ComboBox1);
    FillBaseFieldList(*w, 0, 1);
    ExpectFilled(w->ComboBox2, Words(QStringLiteral("h6 h7 h8 h11")));
    ExpectSentinel(w->ComboBox1);
    FillBaseFieldList(*w, 0, 0);
    ExpectFilled(w->ComboBox2, Words(QStringLiteral("h4 h5 h6 h7 h8 h9 h10 h11 h12")));
}

TEST(FillMatingFieldList, MatesOfTheBasicFieldShownInTheOtherBox) {
    WindowUnderTest w;
    SetMode(*w, 1);
    FillBaseFieldList(*w, 1, 0);
    SelectFromCode(w->ComboBox1, QStringLiteral("H7"));
    // The basic field is read from the text shown in its own box and its mates go to the opposite
    // one. For H7 the preferred level drops c8, d8, s7, t6 and u7 from sixteen mates and leaves
    // eleven, while H7 itself stays selected.
    FillMatingFieldList(*w, 1, 0);
    ExpectFilled(w->ComboBox2,
                 Words(QStringLiteral("c8 d8 e8 f7 g6 h6 js6 k6 m6 n6 p6 r6 s6 s7 t6 u7")));
    FillMatingFieldList(*w, 1, 1);
    ExpectFilled(w->ComboBox2, Words(QStringLiteral("e8 f7 g6 h6 js6 k6 m6 n6 p6 r6 s6")));
    EXPECT_EQ(w->ComboBox1->currentText(), QStringLiteral("H7"));

    SelectFromCode(w->ComboBox1, QStringLiteral("H8"));
    FillMatingFieldList(*w, 1, 0);
    ExpectFilled(w->ComboBox2, Words(QStringLiteral(
                                   "c8 d8 d9 e8 e9 f8 f9 h7 h8 h9 js7 k7 m7 n7 s7 u8 x8 z8")));

    // A basic hole without preferred fits leaves the mating list empty.
    SelectFromCode(w->ComboBox1, QStringLiteral("H5"));
    // H5 can be chosen because ComboBox1 still holds the unfiltered basic list; the preferred one
    // starts at H7.
    FillMatingFieldList(*w, 1, 1);
    ExpectFilled(w->ComboBox2, {});

    FillBaseFieldList(*w, 0, 1);
    ASSERT_EQ(w->ComboBox2->currentText(), QStringLiteral("h6"));
    // With the shaft as basis the roles of the boxes swap: h6, selected by the fill just before,
    // is read from ComboBox2 and its mates replace the hole fields in ComboBox1.
    FillMatingFieldList(*w, 0, 1);
    ExpectFilled(w->ComboBox1, Words(QStringLiteral("F8 H7 K7 N7 P7")));
    EXPECT_EQ(w->ComboBox2->currentText(), QStringLiteral("h6"));
}

TEST(FillMatingFieldList, EmptyBasicTextGivesAnEmptyList) {
    WindowUnderTest w;
    SetMode(*w, 1);
    {
        // The box is emptied inside its own scope so that the blocker is gone again before the
        // fill runs. With no items the current text is empty, and the markers put in ComboBox2
        // must then vanish rather than stay as old mates.
        const QSignalBlocker blocker(w->ComboBox1);
        w->ComboBox1->clear();
    }
    PutSentinel(w->ComboBox2);
    FillMatingFieldList(*w, 1, 0);
    ExpectFilled(w->ComboBox2, {});
}

TEST(FillMatingFieldList, DoesNotDependOnTheMode) {
    WindowUnderTest w;
    // Mode 2 is where the letter and grade fills send shafts to ComboBox3 and ComboBox4. These two
    // routines must go on using the first two boxes there; h4, the first basic shaft, is the one
    // whose mates are listed.
    SetMode(*w, 2);
    FillBaseFieldList(*w, 0, 0);
    FillMatingFieldList(*w, 0, 0);
    ExpectFilled(w->ComboBox2, Words(QStringLiteral("h4 h5 h6 h7 h8 h9 h10 h11 h12")));
    ExpectFilled(w->ComboBox1, Words(QStringLiteral("G5 H5 JS5 K5 M5 N5")));
}

TEST(FillGeneralClassList, FourClassesWithMShown) {
    WindowUnderTest w;
    SetMode(*w, 3);
    // Letters are loaded first, so the four classes have to replace a longer list. Their default
    // is the second item, unlike the other fills.
    FillDeviationList(*w, 1, 0, 0);
    FillGeneralClassList(*w);
    ExpectFilled(w->ComboBox1, Words(QStringLiteral("f m c v")), 1);
    EXPECT_EQ(w->ComboBox1->currentText(), QStringLiteral("m"));
}

// A refill from code must look like nothing to anyone listening to the boxes:
// the window's handlers must not run and the compute button must stay as it was.
TEST(FillLists, RaiseNoChangeEventOfAnyBox) {
    WindowUnderTest w;
    // Each box gets three spies, twelve in all. They are held by pointer because a QSignalSpy is a
    // QObject and cannot be copied or moved into a vector.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (QComboBox* box : {w->ComboBox1, w->ComboBox2, w->ComboBox3, w->ComboBox4}) {
        spies.push_back(std::make_unique<QSignalSpy>(box, &QComboBox::currentIndexChanged));
        spies.push_back(std::make_unique<QSignalSpy>(box, &QComboBox::currentTextChanged));
        spies.push_back(std::make_unique<QSignalSpy>(box, &QComboBox::activated));
    }
    // The button is disabled beforehand so that a handler that ran and enabled it would be caught
    // at the end, even if no spy had seen the cause.
    w->Button1->setEnabled(false);
    for (int mode : {0, 1, 2, 3}) {
        SetMode(*w, mode);
        FillDeviationList(*w, 1, 0, 0);
        FillDeviationList(*w, 0, 1, 1);
        FillGradeList(*w, 1, 1, 0, "H");
        FillGradeList(*w, 0, 1, 0, "U");  // to an empty list
        FillGradeList(*w, 0, 0, 0, "a");
        FillBaseFieldList(*w, 1, 0);
        FillMatingFieldList(*w, 1, 0);
        FillBaseFieldList(*w, 0, 1);
        FillMatingFieldList(*w, 0, 1);
        FillGeneralClassList(*w);
    }
    for (const auto& spy : spies) EXPECT_EQ(spy->count(), 0) << spy->signal().constData();
    EXPECT_FALSE(w->Button1->isEnabled());
}

}  // namespace
