// "Dobór pasowania" for the keyboard alone and for a screen reader, on screens
// of any size: Tab leaves the table, the box in error gets the focus back, the
// arrows choose the system; every box, the dialog and the tables are named,
// cells are read with their column and a search tells its outcome; the dialog
// opens as large as the screen lets it, follows a resize and keeps its place
// beside the main window; it lists at most 200 fits.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QTest>
#include <vector>

#include <gtest/gtest.h>

#include "core/colour_contrast.h"
#include "gui/dialog_of_the_window.h"
#include "gui/gui_support.h"
#include "ui/access/announcement.h"
#include "ui/fit_finder_dialog.h"

namespace {

// Checks the fit finder as keyboard and screen reader users meet it: focus, accessible names,
// announcements, sizes, placement, colours and the length of its lists. Most tests open the
// dialog, run Search, which types three boxes and presses Return, and then read the tables, the
// status label or the last announcement. SetUp puts the main window near the corner of the free
// screen area first, so the dialog beside it starts from a known place. Tests that need a newly
// made dialog, or that change the application's palette, delete the dialog themselves.
class FinderAccess : public DialogOfTheWindow<FitFinderDialog, FitFinder, &TForm1::DoborPasowania1> {
protected:
    void SetUp() override {
        Main().move(QGuiApplication::primaryScreen()->availableGeometry().topLeft() + QPoint(20, 20));
        DialogOfTheWindow::SetUp();
    }

    static void Type(QLineEdit* edit, const QString& text) {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // Return in the last box starts the search, so the whole entry is done by keys. The values are
    // passed as text, which lets a test send empty or malformed input.
    static void Search(FitFinderDialog& d, const QString& size, const QString& min, const QString& max) {
        Type(d.SizeEdit, size);
        Type(d.MinEdit, min);
        Type(d.MaxEdit, max);
        QTest::keyClick(d.MaxEdit, Qt::Key_Return);
    }

};

TEST_F(FinderAccess, TabLeavesTheTableBothWays) {
    FitFinderDialog& d = Open();
    Search(d, QStringLiteral("50"), QStringLiteral("0,009"), QStringLiteral("0,05"));
    // Several rows are needed, or Tab would have no other row to move to and the check would prove
    // little.
    ASSERT_GE(d.FitsTable->rowCount(), 3);
    for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        // Focus and cell are set anew for each direction, because the Tab before has just taken
        // the focus out of the table.
        d.FitsTable->setFocus(Qt::TabFocusReason);
        d.FitsTable->setCurrentCell(0, 0);
        ASSERT_EQ(QApplication::focusWidget(), d.FitsTable);
        QTest::keyClick(d.FitsTable, Qt::Key_Tab, modifiers);
        EXPECT_NE(QApplication::focusWidget(), d.FitsTable) << "Shift: " << (modifiers != Qt::NoModifier);
        // A table that keeps Tab for itself goes from column 0 to column 1; here the current cell
        // has to stay put while the focus leaves.
        EXPECT_EQ(d.FitsTable->currentColumn(), 0) << "moved from cell to cell";
    }
    d.FitsTable->setFocus(Qt::TabFocusReason);
    QTest::keyClick(d.FitsTable, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), d.SearchButton);
}

TEST_F(FinderAccess, TheBoxInErrorHasTheFocusAfterTheErrorBox) {
    FitFinderDialog& d = Open();
    struct Case {
        const char *size, *min, *max;
        // A pointer to member, so a case names the box expected to get the focus and d.*c.field
        // finds it in the open dialog.
        QLineEdit* FitFinderDialog::*field;
    };
    // The last case has two valid numbers in the wrong order, 0,05 above 0,01; the focus then goes
    // to the minimum.
    for (const Case& c : {Case{"0,4", "0", "0,1", &FitFinderDialog::SizeEdit},
                          Case{"", "0", "0,1", &FitFinderDialog::SizeEdit},
                          Case{"50", "x", "0,1", &FitFinderDialog::MinEdit},
                          Case{"50", "0", "", &FitFinderDialog::MaxEdit},
                          Case{"50", "0,05", "0,01", &FitFinderDialog::MinEdit}}) {
        SCOPED_TRACE(testing::Message() << c.size << " " << c.min << " " << c.max);
        ModalBoxWatcher watcher;
        Search(d, QString::fromUtf8(c.size), QString::fromUtf8(c.min), QString::fromUtf8(c.max));
        ASSERT_EQ(watcher.Boxes().size(), 1u);
        // Activation comes back from the window system as an event after the error box closes, so
        // it is waited for and not read at once.
        EXPECT_TRUE(QTest::qWaitFor([&d] { return QApplication::activeWindow() == &d; }, 1000))
            << "the main window took the keys";
        EXPECT_EQ(QApplication::focusWidget(), d.*c.field);
        // For the empty boxes both sides are empty strings, so there the focus check above is the
        // one that counts.
        EXPECT_EQ((d.*c.field)->selectedText(), (d.*c.field)->text()) << "typing replaces the wrong text";
    }
}

TEST_F(FinderAccess, ArrowsOnTheSystemChooseAndTabEntersAtTheChosenOne) {
    FitFinderDialog& d = Open();
    // Listed in the order the arrows follow; the chosen numbers below are indexes into this array.
    QRadioButton* const order[] = {d.HoleBasisButton, d.ShaftBasisButton, d.BothButton};
    QTest::mouseClick(d.HoleBasisButton, Qt::LeftButton);
    d.HoleBasisButton->setFocus(Qt::MouseFocusReason);
    struct Step {
        Qt::Key key;
        int chosen;
    };
    // From 0 the steps give 1, 2, 0, 2, 1: Down from the last button wraps to the first, Up from
    // the first wraps to the last, and Left and Right act like Up and Down.
    for (const Step& s : {Step{Qt::Key_Down, 1}, Step{Qt::Key_Right, 2}, Step{Qt::Key_Down, 0}, Step{Qt::Key_Up, 2},
                          Step{Qt::Key_Left, 1}}) {
        // Sent to the focused button, since each arrow press moves the focus and the next step
        // must start there.
        QTest::keyClick(QApplication::focusWidget(), s.key);
        EXPECT_EQ(QApplication::focusWidget(), order[s.chosen]) << s.chosen;
        EXPECT_TRUE(order[s.chosen]->isChecked()) << "the arrow moved the focus without choosing " << s.chosen;
    }
    // ShaftBasis is chosen: Tab from the last box enters there and leaves the group at once.
    d.MaxEdit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(d.MaxEdit, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), d.ShaftBasisButton);
    QTest::keyClick(d.ShaftBasisButton, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), d.AllGradesBox);
    QTest::keyClick(d.AllGradesBox, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), d.SearchButton);
    QTest::keyClick(d.SearchButton, Qt::Key_Tab, Qt::ShiftModifier);
    // Going backwards the group is again entered at the chosen button, not at BothButton, the last
    // in the group.
    QTest::keyClick(d.AllGradesBox, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), d.ShaftBasisButton);
}

// The name a screen reader gets for the object. The object must have an accessible interface, as
// widgets do, because the result is used unchecked.
QString Name(QObject* object) { return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name); }

TEST_F(FinderAccess, AReaderFindsADialogWithNamedBoxesAndTables) {
    FitFinderDialog& d = Open();
    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(&d);
    EXPECT_EQ(dialog->role(), QAccessible::Dialog);
    EXPECT_EQ(dialog->text(QAccessible::Name), QStringLiteral("Dobór pasowania"));
    EXPECT_EQ(Name(d.SizeEdit), QStringLiteral("Wymiar [mm]"));
    EXPECT_EQ(Name(d.MinEdit), QStringLiteral("Luz min [mm]"));
    EXPECT_EQ(Name(d.MaxEdit), QStringLiteral("Luz max [mm]"));
    EXPECT_EQ(Name(d.FitsTable), QStringLiteral("Pasowania spełniające warunek"));
    EXPECT_EQ(Name(d.MissesTable), QStringLiteral("Najbliższe pasowania poza warunkiem"));
}

TEST_F(FinderAccess, CellsAreReadWithTheirColumnAndASearchTellsItsOutcome) {
    FitFinderDialog& d = Open();
    Search(d, QStringLiteral("50"), QStringLiteral("0,009"), QStringLiteral("0,05"));
    ASSERT_GE(d.FitsTable->rowCount(), 1);
    // The reader's own view of the table; cellAt below asks it for cells the way a screen reader
    // would.
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(d.FitsTable)->tableInterface();
    ASSERT_NE(table, nullptr);
    for (int column = 0; column < d.FitsTable->columnCount(); ++column) {
        QAccessibleInterface* cell = table->cellAt(0, column);
        ASSERT_NE(cell, nullptr);
        // The header is part of each cell's name, in the form "header: value", so a cell makes
        // sense when read alone.
        EXPECT_EQ(cell->text(QAccessible::Name), d.FitsTable->horizontalHeaderItem(column)->text() +
                                                     QStringLiteral(": ") + d.FitsTable->item(0, column)->text());
    }
    const QString fits = LastAnnouncement(d);
    // The announcement opens with the status line and goes on to include the first fit, so a
    // reader hears the outcome without entering the table.
    EXPECT_TRUE(fits.startsWith(d.StatusLabel->text())) << fits.toStdString();
    EXPECT_TRUE(fits.contains(d.FitsTable->item(0, 0)->text())) << fits.toStdString();

    // A range only 0,001 mm wide, which no fit meets, so the search ends with the nearest misses.
    Search(d, QStringLiteral("50"), QStringLiteral("0,01"), QStringLiteral("0,011"));
    // isVisibleTo asks whether the table would show whenever the dialog does, leaving the state of
    // the dialog's own window out of it.
    ASSERT_TRUE(d.MissesTable->isVisibleTo(&d));
    const QString none = LastAnnouncement(d);
    EXPECT_TRUE(none.startsWith(QStringLiteral("Żadne pasowanie nie spełnia warunku. Najbliższe:"))) << none.toStdString();
    EXPECT_TRUE(none.contains(d.MissesTable->item(0, 0)->text())) << none.toStdString();
}

// The announcement is a notification of the reader's tree, named by its text.
TEST_F(FinderAccess, AnAnnouncementIsANotificationNamedByItsText) {
    // A bare widget is enough: announcing needs nothing from the finder dialog.
    QWidget window;
    Announce(window, QStringLiteral("Pierwsze"));
    Announce(window, QStringLiteral("Drugie"));
    std::vector<QAccessibleInterface*> notifications;
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(&window);
    for (int i = 0; i < tree->childCount(); ++i) {
        if (tree->child(i)->role() == QAccessible::Notification) notifications.push_back(tree->child(i));
    }
    // The second announcement reuses the first one's object; one more child per message would fill
    // the tree with old texts.
    ASSERT_EQ(notifications.size(), 1u) << "one announcer a window";
    EXPECT_EQ(notifications[0]->text(QAccessible::Name), QStringLiteral("Drugie"));
    EXPECT_EQ(LastAnnouncement(window), QStringLiteral("Drugie"));
}

// The dialog opens with every column of the misses ("Poza o" too) and two dozen
// rows where the screen has room, never below its smallest size, and its table
// follows a resize.
TEST_F(FinderAccess, OpensAsLargeAsTheScreenLetsItAndFollowsAResize) {
    FitFinderDialog& d = Open();
    // The width is summed from the real columns, so the check follows the font and the headers and
    // not a fixed figure.
    int columns = 0;
    for (int c = 0; c < d.MissesTable->columnCount(); ++c) columns += d.MissesTable->columnWidth(c);
    struct Case {
        QRect room;
        bool whole;  // every column and 24 rows fit
    };
    for (const Case& c : {Case{QRect(0, 0, 1920, 1080), true}, Case{QRect(0, 0, 1366, 768), true},
                          Case{QRect(0, 0, 800, 600), true}, Case{QRect(0, 0, 640, 400), false},
                          Case{QRect(0, 0, 300, 200), false}}) {
        // The room is passed in, so screens of many sizes can be tried on the one the test runs
        // on.
        const QSize size = d.OpeningSize(c.room);
        SCOPED_TRACE(testing::Message() << c.room.width() << "x" << c.room.height() << ": " << size.width() << "x"
                                        << size.height());
        EXPECT_GE(size.width(), 450);
        EXPECT_GE(size.height(), 332);
        if (c.whole) {
            // 16 is the margin of 8 on each side of the table.
            EXPECT_GE(size.width(), columns + 16);
            // The table starts 94 below the top and a row takes 17, so 24 rows need 94 + 408 =
            // 502. A 600 high screen, less 32, leaves 568.
            EXPECT_GE(size.height(), 94 + 24 * 17);
        }
        // The smallest size wins over the screen: at 300 wide the dialog still has to be 450, so
        // the upper bound is checked only where 450 fits.
        if (c.room.width() >= 450) {
            EXPECT_LE(size.width(), c.room.width());
        }
        // 364 is the smallest height, 332, plus the 32 kept free. With 400 the height may be at
        // most 368; with 200 no upper bound applies.
        if (c.room.height() >= 364) {
            EXPECT_LE(size.height(), c.room.height() - 32);
        }
    }
    d.resize(900, 700);
    QCoreApplication::processEvents();
    for (QTableWidget* table : {d.FitsTable, d.MissesTable}) {
        // At 900 by 700 this is 884 by 598 at (8, 94). Both tables take the same rectangle, as
        // they share one place in the dialog.
        EXPECT_EQ(table->geometry(), QRect(8, 94, 900 - 16, 700 - 94 - 8)) << table->objectName().toStdString();
    }
    EXPECT_LT(d.minimumSize().width(), d.maximumSize().width()) << "the user cannot make it larger";
    EXPECT_EQ(d.minimumSize(), QSize(450, 332));
}

// The dialog shown by the menu item on this screen: the misses' last column is
// in sight without scrolling.
TEST_F(FinderAccess, TheMissesLastColumnIsInSight) {
    FitFinderDialog& d = Open();
    Search(d, QStringLiteral("50"), QStringLiteral("0,01"), QStringLiteral("0,011"));
    ASSERT_TRUE(d.MissesTable->isVisibleTo(&d));
    // Lets pending layout and resize events finish, so the header is measured at its final width.
    QCoreApplication::processEvents();
    const int last = d.MissesTable->columnCount() - 1;
    QHeaderView* header = d.MissesTable->horizontalHeader();
    // Positions in the viewport include the scroll offset, so this alone would pass on a table
    // scrolled to its end; the next check, on the first column, excludes that.
    EXPECT_LE(header->sectionViewportPosition(last) + header->sectionSize(last), d.MissesTable->viewport()->width());
    EXPECT_GE(header->sectionViewportPosition(0), 0);
}

// Beside the main window's right edge with a gap of 8, level with its client;
// kept within the free area when that would leave it.
TEST_F(FinderAccess, OpensBesideTheMainWindowAndStaysOnTheScreen) {
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        QPoint mainAt;
        bool beside;
    };
    // In the last two cases the dialog cannot be both beside and level: 300 to the right is less
    // than its least width of 450, and 200 below is less than its least height of 332.
    for (const Case& c : {Case{room.topLeft() + QPoint(0, 0), true}, Case{room.topLeft() + QPoint(30, 60), true},
                          Case{QPoint(room.right() - 300, room.top() + 10), false},
                          Case{QPoint(room.left() + 10, room.bottom() - 200), false}}) {
        SCOPED_TRACE(testing::Message() << c.mainAt.x() << "," << c.mainAt.y());
        Main().move(c.mainAt);
        QCoreApplication::processEvents();
        FitFinderDialog& d = Open();
        const QRect frame = d.frameGeometry();
        EXPECT_TRUE(room.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        if (c.beside) {
            // QRect::right() is the last column inside the frame, hence the + 1 before the gap. A
            // frame from 20 with a width of 400 has right() 419, and the dialog starts at 428.
            EXPECT_EQ(frame.left(), Main().frameGeometry().right() + 1 + 8);
            // geometry() leaves out the title bar and border, so the two client areas are
            // compared, not the frames.
            EXPECT_EQ(d.geometry().top(), Main().geometry().top());
        }
        // The next round needs a new dialog, which is placed afresh; one kept open would still
        // stand where this round put it.
        delete FitFinder;
    }
}

TEST_F(FinderAccess, AWideWindowListsTheFirst200Fits) {
    FitFinderDialog& d = Open();
    // From 1 mm of interference to 1 mm of clearance, wide enough at size 50 for more than 200
    // fits to qualify.
    Search(d, QStringLiteral("50"), QStringLiteral("-1"), QStringLiteral("1"));
    ASSERT_EQ(d.FitsTable->rowCount(), 200);
    const QString status = d.StatusLabel->text();
    EXPECT_TRUE(status.startsWith(QStringLiteral("Pasowań: "))) << status.toStdString();
    EXPECT_TRUE(status.endsWith(QStringLiteral(", pokazano pierwsze 200"))) << status.toStdString();
    // The second word of the status is the full count with a comma, such as "950,"; chopped(1)
    // drops the comma. Text that is no number gives 0 and fails here too.
    EXPECT_GT(status.section(QLatin1Char(' '), 1, 1).chopped(1).toInt(), 200);
    // A window that lets fewer qualify lists them all, and says no more.
    Search(d, QStringLiteral("50"), QStringLiteral("0,009"), QStringLiteral("0,05"));
    EXPECT_LT(d.FitsTable->rowCount(), 200);
    // Compared as a whole, so a remark about the first 200 could not slip in after the count.
    EXPECT_EQ(d.StatusLabel->text(), QStringLiteral("Pasowań: %1").arg(d.FitsTable->rowCount()));
}

// The system's circles on a dark theme stand out from the face.
TEST_F(FinderAccess, TheSystemsCirclesStandOutOnADarkTheme) {
    // The palette belongs to the whole application, so it is kept and put back for the tests that
    // follow.
    const QPalette saved = QApplication::palette();
    QApplication::setPalette(QPalette(QColor(0x35, 0x35, 0x35)));
    FitFinderDialog& d = Open();
    for (QRadioButton* radio : {d.HoleBasisButton, d.ShaftBasisButton}) {
        // A chosen button's dot would add contrasting pixels and could hide a circle that is too
        // faint.
        ASSERT_FALSE(radio->isChecked());
        QStyleOptionButton option;
        option.initFrom(radio);
        // The style tells where the circle is, so the label's text, which contrasts anyway, is not
        // counted.
        const QRect circle = radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
        const QImage image = radio->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QColor face = radio->palette().color(QPalette::Window);
        const Rgb8 faceRgb{static_cast<std::uint8_t>(face.red()), static_cast<std::uint8_t>(face.green()),
                           static_cast<std::uint8_t>(face.blue())};
        int standingOut = 0;
        for (int y = circle.top(); y <= circle.bottom(); ++y) {
            for (int x = circle.left(); x <= circle.right(); ++x) {
                const QRgb p = image.pixel(x, y);
                const Rgb8 pixel{static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
                                 static_cast<std::uint8_t>(qBlue(p))};
                // Counts the pixels whose contrast with the background reaches the limit for
                // shapes; smoothed edge pixels that fall below it add nothing.
                standingOut += ContrastRatio(pixel, faceRgb) >= kShapeContrast ? 1 : 0;
            }
        }
        EXPECT_GE(standingOut, 16) << radio->text().toStdString();
    }
    // Deleted while the dark palette still holds, so no dialog made under it is left when the old
    // colours return.
    delete FitFinder;
    QApplication::setPalette(saved);
}

}  // namespace

namespace {

// "Wszystkie klasy" off: outside the recommended fits only grades 5 to 12, the
// hole's equal to the shaft's or one coarser; on: every pair as well.
TEST_F(FinderAccess, AllGradesListsEveryPairOnlyWhenTicked) {
    FitFinderDialog& d = Open();
    // Splits a fit into its hole and shaft grades: "H7/g6" gives 7 and 6.
    auto grades = [](const QString& fit) {
        const QStringList sides = fit.split(QLatin1Char('/'));
        auto grade = [](const QString& side) {
            // Skips all leading letters, since a deviation may have two: "js6" gives 6.
            int i = 0;
            while (i < side.size() && side[i].isLetter()) ++i;
            return side.mid(i).toInt();
        };
        return std::pair{grade(sides[0]), grade(sides[1])};
    };
    QTest::mouseClick(d.HoleBasisButton, Qt::LeftButton);
    std::vector<int> rows;
    for (bool all : {false, true}) {
        d.AllGradesBox->setChecked(all);
        // The search is run again after the box changes, so each count belongs to its own setting.
        Search(d, QStringLiteral("40"), QStringLiteral("0,02"), QStringLiteral("0,05"));
        ASSERT_TRUE(d.FitsTable->isVisibleTo(&d));
        rows.push_back(d.FitsTable->rowCount());
        bool odd = false;
        for (int row = 0; row < d.FitsTable->rowCount(); ++row) {
            const QString group = d.FitsTable->item(row, 3)->text();
            const auto [hole, shaft] = grades(d.FitsTable->item(row, 0)->text());
            // H7/g6 passes because 7 is 6 + 1, and H7/h7 because the grades are equal; H6/h7 and
            // H9/h7 do not.
            const bool sensible = hole >= 5 && hole <= 12 && shaft >= 5 && shaft <= 12 &&
                                  (hole == shaft || hole == shaft + 1);
            // Only the group of remaining fits is held to the rule; recommended fits are listed
            // whatever their grades.
            if (group == QStringLiteral("pozostałe") && !sensible) odd = true;
        }
        // Checks both directions: unticked no such pair may appear, and ticked at least one must,
        // or the box would have no effect.
        EXPECT_EQ(odd, all) << "all grades " << all;
    }
    // The list stops at 200 rows, so this range has to keep the unticked count below that; with
    // both at the limit the counts would be equal.
    EXPECT_LT(rows[0], rows[1]);
}

}  // namespace
