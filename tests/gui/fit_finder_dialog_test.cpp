// "Dobór pasowania" driven as a user drives it: the menu item beside "O
// programie", typing and Enter, the table of fits with the panel's captions and
// sorting by a column, the misses shown apart (or below the fits when few
// recommended ones qualify), a double-click or "Zastosuj"
// computing the fit in "pas. dowolne", and bad input refused in the error box.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <vector>

#include <gtest/gtest.h>

#include "engine/zamiana.h"
#include "gui/caption_fit.h"
#include "gui/dialog_of_the_window.h"
#include "gui/gui_support.h"
#include "support/fixture_files.h"
#include "ui/access/announcement.h"
#include "ui/fit_finder_dialog.h"

namespace {

// Drives the fit finder dialog with simulated keys and clicks and checks what it lists and what it
// writes into the main window. Cases open the dialog from the menu, run Search() to type a window
// of clearances, then read table cells as text through Cell() and Row(). Those two dereference the
// item they find, so a case first asserts that the rows it reads exist. Applying a fit is checked
// in the main window's boxes and result labels, which several cases first fill with another size
// so that an old value cannot pass. Where an error box may open, a ModalBoxWatcher has to be alive
// before the key or click, because the box holds up the call until it is closed.
QString Cell(const QTableWidget* table, int row, int column) { return table->item(row, column)->text(); }

// Collects the texts in the table's present column order, so a whole row can be compared with one
// list and a mismatch prints all its cells.
std::vector<QString> Row(const QTableWidget* table, int row) {
    std::vector<QString> cells;
    for (int c = 0; c < table->columnCount(); ++c) cells.push_back(Cell(table, row, c));
    return cells;
}

// The number after the caption: "Lmin=0,009" gives 0.009, "Wmax=0,059" -0.059.
double SignedClearance(const QString& text) {
    // The text after the equals sign goes to ParseDecimal, which has to take the decimal comma of
    // the captions.
    const double value = ParseDecimal(text.section(QLatin1Char('='), 1).toStdString());
    // An interference is a clearance below zero, so turning its sign puts both kinds of caption on
    // one scale: "Wmax=0,059" sorts below "Wmin=0,018", and both below "Lmin=0".
    return text.startsWith(QLatin1Char('W')) ? -value : value;
}

// The base gets the dialog's type, the global that points to the open dialog and the slot of the
// menu item. Main() is the window under test and Open() returns the dialog. FitFinder is shared
// state, so a case that wants a second, fresh dialog has to get rid of the first.
class FitFinderWindow : public DialogOfTheWindow<FitFinderDialog, FitFinder, &TForm1::DoborPasowania1> {
protected:

    // Types the window as a user would and presses Enter in the last box.
    void Search(FitFinderDialog& d, const QString& size, const QString& min, const QString& max,
                QRadioButton* system) {
        // The first element names std::pair so that the list has a type to deduce; the braces
        // after it are converted to that type.
        for (auto [edit, text] : {std::pair{d.SizeEdit, size}, {d.MinEdit, min}, {d.MaxEdit, max}}) {
            // Selecting all and pressing Delete empties the box first, as typing alone would add
            // to what an earlier search left there. With an empty text the box simply stays empty,
            // which the cases of bad input rely on.
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, text);
        }
        // The system is chosen before Enter, since the search takes the window as it stands when
        // the key arrives.
        QTest::mouseClick(system, Qt::LeftButton);
        QTest::keyClick(d.MaxEdit, Qt::Key_Return);
    }

};

TEST_F(FitFinderWindow, TheMenuItemFollowsAboutOnTheSameRowAndOpensTheDialogOverTheMainWindow) {
    const QRect about = Main().MainMenu1->actionGeometry(Main().Oprogramie1);
    const QRect finder = Main().MainMenu1->actionGeometry(Main().DoborPasowania1);
    EXPECT_EQ(Main().DoborPasowania1->text(), QStringLiteral("Dobór pasowania"));
    // The position in the menu bar's list of actions is checked apart from the geometry below,
    // which shows where the items were really laid out.
    EXPECT_EQ(Main().MainMenu1->actions().indexOf(Main().DoborPasowania1),
              Main().MainMenu1->actions().indexOf(Main().Oprogramie1) + 1);
    EXPECT_EQ(finder.top(), about.top()) << "the bar must keep one row";
    // QRect::right() is the last pixel inside the rectangle, so a neighbour without a gap starts
    // one further: an item from 100 with a width of 60 ends at 159 and the next begins at 160.
    EXPECT_EQ(finder.left(), about.right() + 1);
    EXPECT_LE(finder.right(), Main().MainMenu1->width());

    // The size has to be in the main window before the dialog opens, because the dialog takes over
    // what it finds there.
    Main().Edit1->setText(QStringLiteral("50"));
    FitFinderDialog& d = Open();
    EXPECT_EQ(d.parentWidget(), &Main());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Dobór pasowania"));
    EXPECT_EQ(d.minimumSize(), QSize(450, 332)) << "its smallest size; it grows with the screen";
    EXPECT_EQ(d.font(), Main().font());
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(Main().isEnabled()) << "the panel shows each fit applied";
    EXPECT_EQ(d.SizeEdit->text(), QStringLiteral("50"));
    EXPECT_TRUE(d.BothButton->isChecked());

    // A second choice of the item brings the same dialog back.
    QPointer<FitFinderDialog> first(&d);
    Main().DoborPasowania1->trigger();
    // The QPointer turns null when its dialog is destroyed, so a new dialog put in the place of
    // the old one would not compare equal.
    EXPECT_EQ(FitFinder, first.data());
}

TEST_F(FitFinderWindow, ASizeBoxWithoutAUsableSizeLeavesTheSizeEmpty) {
    // One text that is no number, one number below the finder's lower limit of 0,5, and an empty
    // box.
    for (const char* text : {"abc", "0,3", ""}) {
        Main().Edit1->setText(QString::fromUtf8(text));
        // A null QString equals an empty one in Qt, so this holds for a box that was cleared as
        // well as for one that was never filled.
        EXPECT_EQ(Open().SizeEdit->text(), QString()) << text;
        // A dialog that is still open would be brought back instead of built again, so it has to
        // go before the next text can be taken over.
        delete FitFinder;
    }
}

TEST_F(FitFinderWindow, EnterListsTheFitsWithThePanelsCaptionsAndTheGroup) {
    FitFinderDialog& d = Open();
    // The window's ends are exactly the limits of H7/g6 at 50, so the first row also shows that
    // both ends belong to the window.
    Search(d, QStringLiteral("50"), QStringLiteral("0,009"), QStringLiteral("0,05"), d.HoleBasisButton);
    ASSERT_TRUE(d.FitsTable->isVisibleTo(&d));
    EXPECT_FALSE(d.MissesTable->isVisibleTo(&d));
    // Cell() would follow a null item if the rows read below were missing, hence a fatal check and
    // not an EXPECT.
    ASSERT_GE(d.FitsTable->rowCount(), 3);
    // The last two cells are the tolerances of hole and shaft. Together they are as wide as the
    // clearance range: 0,025 + 0,016 = 0,041 = 0,05 - 0,009.
    EXPECT_EQ(Row(d.FitsTable, 0),
              (std::vector<QString>{"H7/g6", "Lmin=0,009", "Lmax=0,05", "pas. normalne", "0,025", "0,016"}));
    EXPECT_EQ(Cell(d.FitsTable, 1, 0), QStringLiteral("H6/g5"));
    for (int row = 0; row < d.FitsTable->rowCount(); ++row) {
        EXPECT_TRUE(Cell(d.FitsTable, row, 0).startsWith(QLatin1Char('H'))) << row;
        // H7/h6 starts at a clearance of 0, below the 0,009 asked for, so a list that holds it has
        // ignored the lower end.
        EXPECT_NE(Cell(d.FitsTable, row, 0), QStringLiteral("H7/h6"));
    }
    EXPECT_EQ(d.StatusLabel->text(), QStringLiteral("Pasowań: %1").arg(d.FitsTable->rowCount()));

    // An interference: the captions of the panel's fit line for it.
    Search(d, QStringLiteral("50"), QStringLiteral("-0,059"), QStringLiteral("-0,018"), d.HoleBasisButton);
    // The second search refills the same table, so its row count has to be checked anew.
    ASSERT_GE(d.FitsTable->rowCount(), 1);
    // The columns keep the order of the signed clearance, so the largest interference comes first:
    // -0,059 is the lower end and reads "Wmax=0,059", -0,018 the upper end and reads "Wmin=0,018".
    EXPECT_EQ(Row(d.FitsTable, 0),
              (std::vector<QString>{"H7/s6", "Wmax=0,059", "Wmin=0,018", "pas. normalne", "0,025", "0,016"}));
}

TEST_F(FitFinderWindow, AColumnSortsByItsValueBothWays) {
    FitFinderDialog& d = Open();
    // A wide window, from 0 to 0,2, gives enough rows for the order to mean something; the case
    // asks for more than twenty.
    Search(d, QStringLiteral("50"), QStringLiteral("0"), QStringLiteral("0,2"), d.HoleBasisButton);
    const int rows = d.FitsTable->rowCount();
    ASSERT_GT(rows, 20);
    // The column of the upper limit, the "Lmax=" cells; column 1 holds the lower limit.
    constexpr int LargestColumn = 2;
    QHeaderView* header = d.FitsTable->horizontalHeader();
    // The point lies in the header viewport's coordinates, five pixels into the section and
    // halfway down, which is where the click below expects it.
    const QPoint onLargest(header->sectionViewportPosition(LargestColumn) + 5, header->height() / 2);
    std::vector<double> values;
    // The order of the two passes matters: the first click on the column sorts upwards and the
    // second click on the same column turns the order round.
    for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onLargest);
        // The indicator is checked first, so a click that missed the section is told apart from a
        // wrong order of the values.
        ASSERT_EQ(header->sortIndicatorSection(), LargestColumn);
        ASSERT_EQ(header->sortIndicatorOrder(), order);
        values.clear();
        for (int row = 0; row < rows; ++row) values.push_back(SignedClearance(Cell(d.FitsTable, row, LargestColumn)));
        // Starting at 1 compares each value with the one before it; equal neighbours are allowed,
        // as several fits can share a limit.
        for (std::size_t i = 1; i < values.size(); ++i) {
            if (order == Qt::AscendingOrder) {
                EXPECT_LE(values[i - 1], values[i]) << i;
            } else {
                EXPECT_GE(values[i - 1], values[i]) << i;
            }
        }
    }
    // Values of one and of two digits before the last, as text would misorder them.
    EXPECT_GE(values.front(), 0.1);
    // The values are still those of the second, descending pass, so the front is the largest and
    // the back the smallest. Together the two checks show that the list spans both sides of 0,1.
    EXPECT_LT(values.back(), 0.1);
}

TEST_F(FitFinderWindow, ADoubleClickComputesTheRowsFitInTheArbitraryFitMode) {
    FitFinderDialog& d = Open();
    Search(d, QStringLiteral("50"), QStringLiteral("0,009"), QStringLiteral("0,05"), d.HoleBasisButton);
    ASSERT_GE(d.FitsTable->rowCount(), 1);
    // visualItemRect() answers in the viewport's coordinates, which is why the clicks go to the
    // viewport and not to the table itself.
    const QRect cell = d.FitsTable->visualItemRect(d.FitsTable->item(0, 0));
    // A user's double-click: a click, then the second press that doubles it.
    QTest::mouseClick(d.FitsTable->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(d.FitsTable->viewport(), Qt::LeftButton, {}, cell.center());

    TForm1& f = Main();
    // Index 2 is the tab of the arbitrary fit. The window started on another tab, so applying has
    // to switch it before the boxes below mean a hole and a shaft.
    EXPECT_EQ(f.PageControl1->currentIndex(), 2);
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("50"));
    // The first two boxes hold the hole's letter and grade, the next two the shaft's.
    EXPECT_EQ(f.ComboBox1->currentText(), QStringLiteral("H"));
    EXPECT_EQ(f.ComboBox2->currentText(), QStringLiteral("7"));
    EXPECT_EQ(f.ComboBox3->currentText(), QStringLiteral("g"));
    EXPECT_EQ(f.ComboBox4->currentText(), QStringLiteral("6"));
    // The panel as "Przelicz" writes it for H7/g6 at 50.
    EXPECT_EQ(f.Label2->text(), QStringLiteral("+0,025"));
    EXPECT_EQ(f.Label3->text(), QStringLiteral("0"));
    EXPECT_EQ(f.Label8->text(), QStringLiteral("-0,009"));
    EXPECT_EQ(f.Label9->text(), QStringLiteral("-0,025"));
    EXPECT_EQ(f.StaticText11->text(), QStringLiteral("Lmax="));
    // Upper hole deviation less lower shaft deviation: 0,025 - (-0,025) = 0,05.
    EXPECT_EQ(f.Label13->text(), QStringLiteral("0,05"));
    EXPECT_EQ(f.StaticText12->text(), QStringLiteral("Lmin="));
    // Lower hole deviation less upper shaft deviation: 0 - (-0,009) = 0,009.
    EXPECT_EQ(f.Label14->text(), QStringLiteral("0,009"));
    EXPECT_FALSE(f.Button1->isEnabled()) << "computed, as after Przelicz";
}

TEST_F(FitFinderWindow, ApplyTakesTheSelectedRowOfTheSortedTable) {
    FitFinderDialog& d = Open();
    // Both limits are negative, so the window asks for interference fits, here with the basic
    // shaft.
    Search(d, QStringLiteral("40"), QStringLiteral("-0,06"), QStringLiteral("-0,02"), d.ShaftBasisButton);
    ASSERT_GE(d.FitsTable->rowCount(), 2);
    EXPECT_FALSE(d.ApplyButton->isEnabled()) << "nothing selected yet";
    // Sorting after the search moves another fit into the first row. A dialog that took the row's
    // number for a place in the search's own list would then apply the wrong fit.
    d.FitsTable->sortByColumn(0, Qt::DescendingOrder);
    // The name is read before the click, so the comparison below does not depend on what applying
    // does to the table.
    const QString last = Cell(d.FitsTable, 0, 0);
    QTest::mouseClick(d.FitsTable->viewport(), Qt::LeftButton, {},
                      d.FitsTable->visualItemRect(d.FitsTable->item(0, 1)).center());
    ASSERT_TRUE(d.ApplyButton->isEnabled());
    QTest::mouseClick(d.ApplyButton, Qt::LeftButton);
    TForm1& f = Main();
    // Puts the four boxes together in the form of the table's first column, hole before shaft with
    // a slash between.
    const QString applied = f.ComboBox1->currentText() + f.ComboBox2->currentText() + QLatin1Char('/') +
                            f.ComboBox3->currentText() + f.ComboBox4->currentText();
    EXPECT_EQ(applied, last);
    // In the shaft basis system the shaft is h whatever hole is paired with it.
    EXPECT_EQ(f.ComboBox3->currentText(), QStringLiteral("h"));
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("40"));
    // Interference on the panel: the row's limits under the panel's captions.
    EXPECT_EQ(f.StaticText12->text() + f.Label14->text(), Cell(d.FitsTable, 0, 1));
    // Column 2 belongs to StaticText11 with Label13 and column 1 to StaticText12 with Label14. The
    // same pairs carry "Lmax=" and "Lmin=" when the fit has clearance.
    EXPECT_EQ(f.StaticText11->text() + f.Label13->text(), Cell(d.FitsTable, 0, 2));
}

// A fit goes to the window whose menu opened the finder, also when another
// window was built after it.
TEST_F(FitFinderWindow, AFitIsAppliedToTheWindowThatOpenedTheFinder) {
    // Building this window makes Form1 point to it, so a dialog that applied its fit through Form1
    // would change this window and not the one whose menu was used.
    WindowUnderTest later;
    // The later window's size and tab are kept from before the dialog opens, to be compared at the
    // end.
    const QString laterSize = later->Edit1->text();
    const int laterMode = later->PageControl1->currentIndex();
    FitFinderDialog& d = Open();
    Search(d, QStringLiteral("40"), QStringLiteral("-0,06"), QStringLiteral("-0,02"), d.ShaftBasisButton);
    ASSERT_GE(d.FitsTable->rowCount(), 1);
    QTest::mouseClick(d.FitsTable->viewport(), Qt::LeftButton, {},
                      d.FitsTable->visualItemRect(d.FitsTable->item(0, 1)).center());
    ASSERT_TRUE(d.ApplyButton->isEnabled());
    QTest::mouseClick(d.ApplyButton, Qt::LeftButton);
    EXPECT_EQ(Main().Edit1->text(), QStringLiteral("40"));
    EXPECT_EQ(Main().ComboBox3->currentText(), QStringLiteral("h"));
    EXPECT_EQ(Main().StaticText12->text() + Main().Label14->text(), Cell(d.FitsTable, 0, 1));
    // The fit must not reach this window even in part: neither its size nor its tab may have
    // moved.
    EXPECT_EQ(later->Edit1->text(), laterSize);
    EXPECT_EQ(later->PageControl1->currentIndex(), laterMode);
}

// The table answers the search that filled it: a size typed (or refused) since
// then does not change where its fits are applied.
TEST_F(FitFinderWindow, AFitIsAppliedAtTheSizeItsTableWasSearchedFor) {
    FitFinderDialog& d = Open();
    Search(d, QStringLiteral("50"), QStringLiteral("0,009"), QStringLiteral("0,05"), d.HoleBasisButton);
    ASSERT_GE(d.FitsTable->rowCount(), 1);
    ASSERT_EQ(Cell(d.FitsTable, 0, 0), QStringLiteral("H7/g6"));
    // How the size box is disturbed after the search, and by which of the two ways the row is then
    // applied.
    struct Case {
        const char* typed;
        bool searched;     // Enter in the size box, which the finder refuses
        bool doubleClick;  // else a click on the row and "Zastosuj"
    };
    // "2000" is a size the finder would take, while "" and "abc" are none and "0,4" is below the
    // limit of 0,5. The last one is also sent with Enter, so a refused search lies between the
    // table and its use.
    for (const Case& c : {Case{"2000", false, false}, Case{"2000", false, true}, Case{"", false, false},
                          Case{"abc", false, true}, Case{"0,4", true, false}}) {
        SCOPED_TRACE(testing::Message() << '"' << c.typed << "\" searched=" << c.searched
                                        << " doubleClick=" << c.doubleClick);
        // The key goes where the focus is: the user clicks into the box first
        // (back in the dialog after an error box of the main window, if one came).
        d.activateWindow();
        // Activation is up to the window system and comes later than the call, so the case waits
        // for it, for two seconds at most.
        ASSERT_TRUE(QTest::qWaitFor([&d] { return QApplication::activeWindow() == &d; }, 2000));
        QTest::mouseClick(d.SizeEdit, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), d.SizeEdit);
        d.SizeEdit->selectAll();
        QTest::keyClick(d.SizeEdit, Qt::Key_Delete);
        QTest::keyClicks(d.SizeEdit, QString::fromUtf8(c.typed));
        if (c.searched) {
            // This watcher ends with the block, so the box it closes is not counted by the second
            // watcher further down.
            ModalBoxWatcher watcher;
            QTest::keyClick(d.SizeEdit, Qt::Key_Return);
            EXPECT_EQ(watcher.Texts().size(), 1u) << "the size is refused";
        }
        // The refused or merely typed size must have left the table as the first search filled it.
        ASSERT_EQ(Cell(d.FitsTable, 0, 0), QStringLiteral("H7/g6"));
        // Without this the 50 written by the round before would still be there, and a fit that was
        // not applied would pass.
        Main().Edit1->setText(QStringLiteral("10"));
        const QPoint cell = d.FitsTable->visualItemRect(d.FitsTable->item(0, 0)).center();
        ModalBoxWatcher watcher;  // a size the main window refuses would bring its error box
        // Both ways begin with this click: it selects the row for the button, and it is the first
        // half of the double-click.
        QTest::mouseClick(d.FitsTable->viewport(), Qt::LeftButton, {}, cell);
        if (c.doubleClick) {
            QTest::mouseDClick(d.FitsTable->viewport(), Qt::LeftButton, {}, cell);
        } else {
            ASSERT_TRUE(d.ApplyButton->isEnabled());
            QTest::mouseClick(d.ApplyButton, Qt::LeftButton);
        }
        EXPECT_EQ(watcher.Texts(), std::vector<QString>{});
        TForm1& f = Main();
        // The size of the search, 50, and neither the 10 put into the main window nor the text
        // typed in the dialog.
        EXPECT_EQ(f.Edit1->text(), QStringLiteral("50"));
        EXPECT_EQ(f.ComboBox3->currentText() + f.ComboBox4->currentText(), QStringLiteral("g6"));
        // The row's own limits, as the table promised them.
        EXPECT_EQ(f.StaticText11->text() + f.Label13->text(), QStringLiteral("Lmax=0,05"));
        EXPECT_EQ(f.StaticText12->text() + f.Label14->text(), QStringLiteral("Lmin=0,009"));
        EXPECT_EQ(d.SizeEdit->text(), QString::fromUtf8(c.typed)) << "the box keeps what was typed";
    }
}

// Enter does what the focused control offers: a push button is clicked, the
// table shown applies its current row, and elsewhere the window is searched.
TEST_F(FitFinderWindow, EnterDoesWhatTheFocusedControlOffers) {
    FitFinderDialog& d = Open();
    // The values index `targets`, so the two orders have to change together. Search_ has its
    // underscore because Search is already a method of the fixture.
    enum Target { Apply, Search_, Fits, Misses, MinBox, HoleBasis };  // as `targets` below lists them
    struct Case {
        Target focus;
        // The main Enter key is Key_Return. The one on the keypad is Key_Enter and comes with the
        // keypad modifier, so both are tried on the buttons and on the table of fits.
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool applies;  // else it searches
    };
    const std::vector<Case> cases = {
        {Apply, Qt::Key_Return, Qt::NoModifier, true},       {Apply, Qt::Key_Enter, Qt::KeypadModifier, true},
        {Fits, Qt::Key_Return, Qt::NoModifier, true},        {Fits, Qt::Key_Enter, Qt::KeypadModifier, true},
        {Misses, Qt::Key_Return, Qt::NoModifier, true},      {Search_, Qt::Key_Return, Qt::NoModifier, false},
        {Search_, Qt::Key_Enter, Qt::KeypadModifier, false}, {MinBox, Qt::Key_Return, Qt::NoModifier, false},
        {HoleBasis, Qt::Key_Return, Qt::NoModifier, false},
    };
    for (const Case& c : cases) {
        // The array is in the order of the enum: Apply is 0 and gives ApplyButton, HoleBasis is 5
        // and gives HoleBasisButton.
        QWidget* const targets[] = {d.ApplyButton, d.SearchButton, d.FitsTable,
                                    d.MissesTable, d.MinEdit,      d.HoleBasisButton};
        QWidget* target = targets[c.focus];
        SCOPED_TRACE(testing::Message() << "focus on " << target->metaObject()->className() << " "
                                        << target->objectName().toStdString() << ", "
                                        << QKeySequence(c.key).toString().toStdString()
                                        << (c.modifiers ? " (keypad)" : ""));
        // The table shown answers one window; the boxes then hold another, which
        // a search would list instead.
        const bool misses = c.focus == Misses;
        // A table can take the focus only while it is shown. The misses therefore need a window
        // that no fit meets, and the other targets one that has fits.
        if (misses) {
            Search(d, QStringLiteral("50"), QStringLiteral("0,01"), QStringLiteral("0,011"), d.BothButton);
        } else {
            Search(d, QStringLiteral("50"), QStringLiteral("0,009"), QStringLiteral("0,05"), d.HoleBasisButton);
        }
        QTableWidget* shown = misses ? d.MissesTable : d.FitsTable;
        ASSERT_TRUE(shown->isVisibleTo(&d));
        ASSERT_GE(shown->rowCount(), 1);
        const QString listed = Cell(shown, 0, 0);
        // These values are typed but not searched. If the key searches, H7/s6 heads the list, and
        // if it applies, the listed fit goes to the main window, so the two outcomes cannot be
        // confused.
        for (auto [edit, text] : {std::pair{d.MinEdit, QStringLiteral("-0,059")}, {d.MaxEdit, QStringLiteral("-0,018")}}) {
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, text);
        }
        // The click makes row 0 current and enables the button; without a chosen row there would
        // be nothing to apply.
        QTest::mouseClick(shown->viewport(), Qt::LeftButton, {},
                          shown->visualItemRect(shown->item(0, 1)).center());
        ASSERT_EQ(shown->currentRow(), 0);
        ASSERT_TRUE(d.ApplyButton->isEnabled());
        // A mark: it stays 10 after a search and becomes 50, the size of the table's search, after
        // an apply.
        Main().Edit1->setText(QStringLiteral("10"));

        // Focus is set directly, as a click on a button or on the radio button would already
        // trigger it.
        target->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), target);
        // No box is expected for any target; an unexpected one is closed and reported here instead
        // of stopping the run.
        ModalBoxWatcher watcher;
        QTest::keyClick(target, c.key, c.modifiers);
        EXPECT_EQ(watcher.Texts(), std::vector<QString>{});

        TForm1& f = Main();
        if (c.applies) {
            const QString applied = f.ComboBox1->currentText() + f.ComboBox2->currentText() + QLatin1Char('/') +
                                    f.ComboBox3->currentText() + f.ComboBox4->currentText();
            EXPECT_EQ(applied, listed);
            EXPECT_EQ(f.Edit1->text(), QStringLiteral("50"));
            EXPECT_TRUE(shown->isVisibleTo(&d)) << "not searched";
            ASSERT_GE(shown->rowCount(), 1) << "not searched";
            EXPECT_EQ(Cell(shown, 0, 0), listed) << "not searched";
        } else {
            EXPECT_EQ(f.Edit1->text(), QStringLiteral("10")) << "nothing applied";
            ASSERT_TRUE(d.FitsTable->isVisibleTo(&d));
            ASSERT_GE(d.FitsTable->rowCount(), 1);
            EXPECT_EQ(Cell(d.FitsTable, 0, 0), QStringLiteral("H7/s6")) << "the boxes' window is listed";
        }
    }
}

TEST_F(FitFinderWindow, NoFitShowsTheNearestMissesApart) {
    FitFinderDialog& d = Open();
    // The clearance range of a fit is as wide as its two tolerances together, 0,041 for H7/g6, so
    // a window 0,001 wide is left without fits.
    Search(d, QStringLiteral("50"), QStringLiteral("0,01"), QStringLiteral("0,011"), d.BothButton);
    EXPECT_FALSE(d.FitsTable->isVisibleTo(&d));
    ASSERT_TRUE(d.MissesTable->isVisibleTo(&d));
    EXPECT_EQ(d.StatusLabel->text(), QStringLiteral("Żadne pasowanie nie spełnia warunku. Najbliższe:"));
    ASSERT_GE(d.MissesTable->rowCount(), 2);
    // The distance is the last column, found by count so that a column added before it does not
    // disturb the check.
    const int distance = d.MissesTable->columnCount() - 1;
    EXPECT_EQ(d.MissesTable->horizontalHeaderItem(distance)->text(), QStringLiteral("Poza o"));
    // The nearest miss comes first; equal distances are allowed.
    EXPECT_LE(ParseDecimal(Cell(d.MissesTable, 0, distance).toStdString()),
              ParseDecimal(Cell(d.MissesTable, 1, distance).toStdString()));
    // A distance of 0 would mean that the fit lies inside the window and is no miss.
    EXPECT_GT(ParseDecimal(Cell(d.MissesTable, 0, distance).toStdString()), 0.0);

    // A window that holds fits again brings the fits' table back.
    Search(d, QStringLiteral("50"), QStringLiteral("0,009"), QStringLiteral("0,05"), d.BothButton);
    EXPECT_TRUE(d.FitsTable->isVisibleTo(&d));
    EXPECT_FALSE(d.MissesTable->isVisibleTo(&d));
}

// Few recommended fits qualify: the nearest recommended misses below the fits,
// under their caption, every row in sight, named and announced as such; a miss
// is applied as a fit is, and one row is chosen of both tables.
TEST_F(FitFinderWindow, FewRecommendedFitsShowTheNearestRecommendedMissesBelow) {
    FitFinderDialog& d = Open();
    Search(d, QStringLiteral("40"), QStringLiteral("0,020"), QStringLiteral("0,050"), d.HoleBasisButton);
    ASSERT_TRUE(d.FitsTable->isVisibleTo(&d));
    ASSERT_TRUE(d.MissesTable->isVisibleTo(&d));
    ASSERT_TRUE(d.MissesCaption->isVisibleTo(&d));
    EXPECT_TRUE(d.StatusLabel->text().startsWith(QStringLiteral("Pasowań: "))) << d.StatusLabel->text().toStdString();
    EXPECT_EQ(d.MissesCaption->text(), QStringLiteral("Najbliższe zalecane poza warunkiem:"));
    EXPECT_EQ(d.MissesTable->accessibleName(), QStringLiteral("Najbliższe zalecane pasowania poza warunkiem"));
    // As pasmir-calc --find 40 0.020 0.050 --system hole lists them "(miss, recommended)".
    ASSERT_EQ(d.MissesTable->rowCount(), 3);
    const std::vector<QString> misses = {Cell(d.MissesTable, 0, 0), Cell(d.MissesTable, 1, 0), Cell(d.MissesTable, 2, 0)};
    EXPECT_EQ(misses, (std::vector<QString>{QStringLiteral("H6/f6"), QStringLiteral("H7/g6"), QStringLiteral("H6/g5")}));
    // H7/g6 has a least clearance of 0,009 in this range of sizes, under the 0,020 asked for, so
    // it may stand among the misses but not here.
    for (int row = 0; row < d.FitsTable->rowCount(); ++row) {
        EXPECT_NE(Cell(d.FitsTable, row, 0), QStringLiteral("H7/g6")) << "a miss among the fits";
    }
    // Below the fits and the caption, within the dialog, all three rows in sight.
    const QRect fits = d.FitsTable->geometry();
    const QRect caption = d.MissesCaption->geometry();
    const QRect below = d.MissesTable->geometry();
    // The three rectangles are compared in the dialog's coordinates. bottom() is the last pixel
    // inside, so "greater than" means that nothing overlaps.
    EXPECT_GT(caption.top(), fits.bottom());
    EXPECT_GT(below.top(), caption.bottom());
    EXPECT_LE(below.bottom(), d.height() - 1);
    EXPECT_GE(fits.height(), 4 * 17) << "the fits keep rows in sight";
    // Layout and scroll bars may still have events pending, and the item rectangles are right only
    // once these are handled.
    QCoreApplication::processEvents();
    // The third row must end no lower than the viewport's last line of pixels, so it can be seen
    // without scrolling.
    EXPECT_LE(d.MissesTable->visualItemRect(d.MissesTable->item(2, 0)).bottom(),
              d.MissesTable->viewport()->height() - 1);
    const QString announced = LastAnnouncement(d);
    // A screen reader user hears the count and the first fit, then the misses' caption and the
    // nearest of them.
    EXPECT_TRUE(announced.startsWith(d.StatusLabel->text() + QLatin1Char(' ') + Cell(d.FitsTable, 0, 0)))
        << announced.toStdString();
    EXPECT_TRUE(announced.endsWith(QStringLiteral("Najbliższe zalecane poza warunkiem: H6/f6"))) << announced.toStdString();

    // A miss chosen and applied; choosing a fit then leaves the miss unchosen.
    QTest::mouseClick(d.MissesTable->viewport(), Qt::LeftButton, {},
                      d.MissesTable->visualItemRect(d.MissesTable->item(1, 1)).center());
    ASSERT_TRUE(d.ApplyButton->isEnabled());
    QTest::mouseClick(d.ApplyButton, Qt::LeftButton);
    TForm1& f = Main();
    // The boxes are read at the time of the call, so one lambda serves after each apply.
    const auto applied = [&f] {
        return f.ComboBox1->currentText() + f.ComboBox2->currentText() + QLatin1Char('/') + f.ComboBox3->currentText() +
               f.ComboBox4->currentText();
    };
    EXPECT_EQ(applied(), QStringLiteral("H7/g6"));
    QTest::mouseClick(d.FitsTable->viewport(), Qt::LeftButton, {},
                      d.FitsTable->visualItemRect(d.FitsTable->item(0, 1)).center());
    // A row left selected in both tables would make it unclear which fit "Zastosuj" means.
    EXPECT_TRUE(d.MissesTable->selectedItems().isEmpty());
    ASSERT_TRUE(d.ApplyButton->isEnabled());
    QTest::mouseClick(d.ApplyButton, Qt::LeftButton);
    EXPECT_EQ(applied(), Cell(d.FitsTable, 0, 0));
    // Enter on the misses' table applies its current row.
    d.MissesTable->setFocus(Qt::TabFocusReason);
    // Row 2 is H6/g5 in the list checked above. The fit applied last came from the other table, so
    // the result shows that the focused table counts.
    d.MissesTable->setCurrentCell(2, 0);
    QTest::keyClick(d.MissesTable, Qt::Key_Return);
    EXPECT_EQ(applied(), QStringLiteral("H6/g5"));

    // Enough recommended fits: no misses, the fits over the whole area again.
    Search(d, QStringLiteral("50"), QStringLiteral("0,009"), QStringLiteral("0,05"), d.BothButton);
    EXPECT_TRUE(d.FitsTable->isVisibleTo(&d));
    EXPECT_FALSE(d.MissesTable->isVisibleTo(&d));
    EXPECT_FALSE(d.MissesCaption->isVisibleTo(&d));
    // A margin of 8 pixels at the sides and below, and 94 above for the boxes. At the dialog's
    // smallest size of 450 by 332 this is 434 by 230.
    EXPECT_EQ(d.FitsTable->geometry(), QRect(8, 94, d.width() - 16, d.height() - 94 - 8));
    // Nothing qualifies: the misses alone over the whole area, named as before.
    Search(d, QStringLiteral("50"), QStringLiteral("0,01"), QStringLiteral("0,011"), d.BothButton);
    EXPECT_FALSE(d.MissesCaption->isVisibleTo(&d));
    EXPECT_EQ(d.MissesTable->geometry(), QRect(8, 94, d.width() - 16, d.height() - 94 - 8));
    // The word for "recommended" is gone from the name, as these misses are drawn from all fits
    // and not only the recommended ones.
    EXPECT_EQ(d.MissesTable->accessibleName(), QStringLiteral("Najbliższe pasowania poza warunkiem"));
}

TEST_F(FitFinderWindow, BadInputIsRefusedInTheErrorBoxAndChangesNothing) {
    FitFinderDialog& d = Open();
    // A good search comes first, so there is a table and a status line that bad input could spoil.
    Search(d, QStringLiteral("50"), QStringLiteral("0,009"), QStringLiteral("0,05"), d.HoleBasisButton);
    const int rows = d.FitsTable->rowCount();
    const std::vector<QString> first = Row(d.FitsTable, 0);
    const QString status = d.StatusLabel->text();
    struct Case {
        const char *size, *min, *max, *message;
    };
    // The sizes lie just outside 0,5 and 3150 or are missing, one limit is no number and one is
    // empty, and the last pair is the wrong way round.
    for (const Case& c : {Case{"0,4", "0", "0,1", "Wymiar nominalny musi leżeć w zakresie od 0,5 do 3150 mm"},
                          Case{"3150,5", "0", "0,1", "Wymiar nominalny musi leżeć w zakresie od 0,5 do 3150 mm"},
                          Case{"", "0", "0,1", "Wymiar nominalny musi leżeć w zakresie od 0,5 do 3150 mm"},
                          Case{"50", "x", "0,1", "Luz min i luz max muszą być liczbami (w milimetrach)"},
                          Case{"50", "0", "", "Luz min i luz max muszą być liczbami (w milimetrach)"},
                          Case{"50", "0,05", "0,01", "Luz min nie może być większy od luzu max"}}) {
        ModalBoxWatcher watcher;
        Search(d, QString::fromUtf8(c.size), QString::fromUtf8(c.min), QString::fromUtf8(c.max), d.BothButton);
        // Comparing the whole list also shows that one mistake opens one box and not a second
        // after it.
        EXPECT_EQ(watcher.Texts(), (std::vector<QString>{QString::fromUtf8(c.message)})) << c.size << " " << c.min;
        ASSERT_EQ(d.FitsTable->rowCount(), rows);
        EXPECT_EQ(Row(d.FitsTable, 0), first);
        EXPECT_EQ(d.StatusLabel->text(), status);
    }
    // Index 0 is the tab the window starts on.
    EXPECT_EQ(Main().PageControl1->currentIndex(), 0) << "the main window is not touched";
}

TEST_F(FitFinderWindow, EveryCaptionIsWholeWithFitsAndWithMisses) {
    FitFinderDialog& d = Open();
    // The first limit gives a list of fits. The second leaves a window 0,0001 wide, which brings
    // up the misses with their own texts.
    for (const char* max : {"0,05", "0,0091"}) {
        Search(d, QStringLiteral("50"), QStringLiteral("0,009"), QString::fromUtf8(max), d.ShaftBasisButton);
        std::string cut;
        // The lines are gathered before the check, so a failure names all the captions that are
        // cut and not just the first.
        for (const std::string& line : CutCaptions(&d)) cut += line + "\n";
        EXPECT_EQ(cut, "") << max;
    }
}

TEST_F(FitFinderWindow, AFailingDataFileIsReportedAndTheTableKeepsItsRows) {
    FitFinderDialog& d = Open();
    Search(d, QStringLiteral("50"), QStringLiteral("0,009"), QStringLiteral("0,05"), d.HoleBasisButton);
    const int rows = d.FitsTable->rowCount();
    ASSERT_GT(rows, 0);
    TempDir empty;
    // The new folder holds neither file, so reading fails while the dialog's boxes still hold good
    // input. That leaves the files as the one reason for the error.
    BindDataFiles(empty.File("pasmir.dan"), empty.File("t_ogolne.dan"));
    ModalBoxWatcher watcher;
    QTest::keyClick(d.MaxEdit, Qt::Key_Return);
    EXPECT_EQ(watcher.Texts(), (std::vector<QString>{QStringLiteral("File not found.")}));
    EXPECT_EQ(d.FitsTable->rowCount(), rows);
}

TEST_F(FitFinderWindow, EscapeClosesTheDialog) {
    // The QPointer shows whether the object itself is gone, not merely hidden.
    QPointer<FitFinderDialog> d(&Open());
    QTest::keyClick(d->MinEdit, Qt::Key_Escape);
    // A deletion asked for with deleteLater() waits for its own event, which processEvents() alone
    // need not deliver outside a running event loop, so it is sent by name.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(d.isNull());
    EXPECT_EQ(FitFinder, nullptr);
}

}  // namespace
