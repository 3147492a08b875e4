// The main window right after start: captions, the state of the inputs, the
// size and the settings of the window, and what start-up writes into State.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

#include <gtest/gtest.h>

#include "engine/calc_state.h"
#include "engine/record_file.h"
#include "gui/gui_support.h"
#include "ui/results/panel_labels.h"
#include "ui/window_routines.h"

namespace {

// Pins down how the main window looks and behaves right after it is built, and how it reacts to
// the first clicks. The tests build their own WindowUnderTest, then read its widgets or the
// globals FileMode, Form1 and State that exist outside it. Tests that click, open a list or grab a
// picture first show the window and wait until it is exposed, because they need real geometry and
// event delivery. ASSERT guards what later lines depend on, while EXPECT lets the remaining checks
// run. Small helpers gather the result labels and count the characters drawn in a widget.
std::vector<QLabel*> ResultLabels(const TForm1& w) { return PanelValueLabels(w); }

TEST(Startup, TabsCarryTheModeNamesAndTheFirstIsSelected) {
    WindowUnderTest w;
    const QStringList expected{QStringLiteral("otwory/walki"), QStringLiteral("pas. normalne"),
                               QStringLiteral("pas. dowolne"), QStringLiteral("pasmir ogólne")};
    // Stops the test on a wrong count, since the loop pairs tabs 0 to 3 with the four expected
    // captions by index.
    ASSERT_EQ(w->PageControl1->count(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(w->PageControl1->tabText(i), expected[i]) << "tab " << i;
    EXPECT_EQ(w->PageControl1->currentIndex(), 0);
}

TEST(Startup, ResultLabelsAreEmpty) {
    WindowUnderTest w;
    for (QLabel* label : ResultLabels(*w)) {
        EXPECT_TRUE(label->text().isEmpty()) << label->text().toStdString();
    }
}

TEST(Startup, InputsStartInTheirInitialState) {
    WindowUnderTest w;
    EXPECT_FALSE(w->Button1->isEnabled());
    EXPECT_TRUE(w->Edit1->text().isEmpty());
    EXPECT_TRUE(w->RadioButton1->isChecked());
    EXPECT_FALSE(w->RadioButton2->isChecked());
    EXPECT_FALSE(w->CheckBox1->isChecked());
    EXPECT_FALSE(w->CheckBox2->isChecked());
    EXPECT_FALSE(w->CheckBox2->isEnabled());
    for (QComboBox* list : {w->ComboBox1, w->ComboBox2, w->ComboBox3, w->ComboBox4}) {
        EXPECT_FALSE(list->isEditable());
    }
    // The open list shows one line of the window font per item.
    ASSERT_GT(w->ComboBox1->count(), 0);
    // The list can only be opened and measured on a window that is on the screen; the check above
    // makes sure that row 0 exists.
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    w->ComboBox1->showPopup();
    ASSERT_TRUE(w->ComboBox1->view()->isVisible());
    // The row height is exact, while the font height below is only an upper bound: a font of 13
    // pixels or less fits its row without being cut.
    EXPECT_EQ(w->ComboBox1->view()->sizeHintForRow(0), 13);
    EXPECT_LE(w->ComboBox1->fontMetrics().height(), 13);
    // Closes the list again, so that no popup is open when the window is destroyed at the end of
    // the test.
    w->ComboBox1->hidePopup();
}

TEST(Startup, StateHoldsTheClientHeightAndAClosedDiagram) {
    // FileMode is a global, so it is set to the opposite value before the window is built. Finding
    // ReadOnly at the end then shows that building the window set it, not that an earlier test
    // left it so.
    FileMode = FileOpenMode::ReadWrite;
    WindowUnderTest w;
    EXPECT_EQ(Form1->Diagram.InitialClientHeight, 356);
    // The closed diagram starts at the lower edge of the client area, so its top equals the
    // initial client height of 356.
    EXPECT_EQ(Form1->Diagram.Top, 356);
    EXPECT_EQ(Form1->Diagram.Open, 0);
    EXPECT_EQ(FileMode, FileOpenMode::ReadOnly);
}

// The data files are looked for beside the executable, not in the directory the
// program was started from.
TEST(Startup, DataFilesAreBoundBesideTheExecutableWhateverTheWorkingDirectory) {
    // Declared before the window, so the directory outlives it and is removed last.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    WindowUnderTest w;
    // Restored as soon as the window is built and before any check, so that a failure below cannot
    // leave later tests in a directory that is about to be deleted.
    QDir::setCurrent(previous);

    const QString directory = QCoreApplication::applicationDirPath();
    const QFileInfo tolerance(QString::fromStdString(State.ToleranceFile.Path()));
    const QFileInfo general(QString::fromStdString(State.GeneralFile.Path()));
    // Checked on its own because absolutePath() resolves a relative name against the current
    // directory. A bare file name could then pass the next check when the tests are run from the
    // executable's directory.
    EXPECT_TRUE(tolerance.isAbsolute());
    EXPECT_EQ(tolerance.absolutePath(), directory);
    EXPECT_EQ(tolerance.fileName(), QStringLiteral("pasmir.dan"));
    EXPECT_EQ(general.absolutePath(), directory);
    EXPECT_EQ(general.fileName(), QStringLiteral("t_ogolne.dan"));
    EXPECT_TRUE(tolerance.exists()) << "the build puts the data files beside the executables";
    EXPECT_FALSE(State.ToleranceFile.IsOpen()) << "binding only names the file";
}

TEST(Window, HasTheFixedClientSizeBelowItsMenuBar) {
    WindowUnderTest w;
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    EXPECT_EQ(w->ClientWidth(), 293);
    EXPECT_EQ(w->ClientHeight(), 356);
    // The client's origin is mapped into window coordinates: it must begin right under the menu
    // bar. Together with the next check, the menu bar and the 356 client pixels account for the
    // whole window height.
    EXPECT_EQ(w->Client->mapTo(w.get(), QPoint(0, 0)).y(), w->MainMenu1->height());
    EXPECT_EQ(w->height(), w->MainMenu1->height() + 356);
    EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "the user could resize the window";
}

// "Graficznie" makes room below the results for the diagram and takes it away
// again; the width and the fixed size stay.
TEST(Window, GrowsForTheDiagramAndKeepsItsWidth) {
    WindowUnderTest w;
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    // The diagram starts closed, so the first click opens it, the second closes it and the third
    // shows that it opens again after closing. Opening adds 612 - 356 = 256 pixels.
    for (int height : {612, 356, 612}) {
        QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(w->Client->height(), height);
        EXPECT_EQ(w->Client->width(), 293);
        EXPECT_EQ(w->height(), w->MainMenu1->height() + height);
        EXPECT_EQ(w->width(), 293);
        EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "the user could resize the window";
        // Equal minimum and maximum sizes only show that the size is fixed; this shows that the
        // window has really taken the new one.
        EXPECT_EQ(w->size(), w->minimumSize());
    }
}

TEST(Window, HasNoMaximiseButtonAndStaysOnTop) {
    WindowUnderTest w;
    // These are the flags the window asks for, so it need not be shown to read them.
    const Qt::WindowFlags flags = w->windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Pasmir v2.0"));
}

TEST(Window, UsesTheWindowsStyleAndItsFonts) {
    WindowUnderTest w;
    EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("windows"));
    // The family is checked only where this font file is installed; the size checks below run
    // everywhere.
    if (QFileInfo::exists(QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf"))) {
        EXPECT_EQ(QFontInfo(w->font()).family(), QStringLiteral("MS Sans Serif"));
    }
    // 8 and 16 points at 96 pixels per inch, whatever the screen reports.
    EXPECT_EQ(QFontMetrics(w->font()).ascent(), 11);
    // A point is 1/72 inch, so 16 points give 16 * 96 / 72 = 21.33 pixels, expected here as 21.
    EXPECT_EQ(QFontInfo(w->Label1->font()).pixelSize(), 21);
    EXPECT_EQ(QFontInfo(w->Label7->font()).pixelSize(), 21);
}

// The inputs are children of the client, in front of the page control: a
// click on one of them reaches it, not the tab page behind.
TEST(Window, InputControlsLieInFrontOfThePageControl) {
    WindowUnderTest w;
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    const std::vector<QWidget*> inputs{w->Edit1,   w->ComboBox1, w->ComboBox2,    w->RadioButton1,
                                       w->RadioButton2, w->Button1, w->CheckBox1, w->CheckBox2,
                                       w->BitBtn1};
    for (QWidget* input : inputs) {
        EXPECT_EQ(input->parentWidget(), w->Client) << input->metaObject()->className();
        // geometry() is relative to the parent, so the centre is a valid client position only
        // because the parent was checked just before. childAt() returns the innermost visible
        // widget there, which may be a part of the input itself, hence the test for an ancestor
        // below.
        QWidget* hit = w->Client->childAt(input->geometry().center());
        EXPECT_TRUE(hit == input || input->isAncestorOf(hit)) << input->metaObject()->className();
    }
}

// Captions must not be cut off: every text fits in its control.
TEST(Window, NoCaptionIsClipped) {
    WindowUnderTest w;
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QTabBar* tabs = w->PageControl1->tabBar();
    for (int i = 0; i < tabs->count(); ++i) {
        const QRect tab = tabs->tabRect(i);
        EXPECT_GE(tab.width(), tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)) + 4) << i;
        // tabRect() is in the tab bar's coordinates, so the right edge is mapped into the page
        // control before it is compared with that control's width.
        EXPECT_LE(tabs->mapTo(w->PageControl1, tab.topRight()).x(), w->PageControl1->width()) << i;
    }
    // The search is recursive and also finds labels on pages that are not selected. An empty label
    // needs no width but must still be as high as a line of its font.
    const QList<QLabel*> labels = w->findChildren<QLabel*>();
    for (QLabel* label : labels) {
        EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()))
            << label->text().toStdString();
        EXPECT_GE(label->height(), label->fontMetrics().height()) << label->text().toStdString();
    }
    // The space a check box or radio button loses to its mark and the gap after it. It is asked
    // from the style, so the check follows the style in use.
    const auto indicatorAndSpacing = [](QAbstractButton* button, QStyle::PixelMetric indicator,
                                        QStyle::PixelMetric spacing) {
        return button->style()->pixelMetric(indicator, nullptr, button) +
               button->style()->pixelMetric(spacing, nullptr, button);
    };
    for (QRadioButton* radio : {w->RadioButton1, w->RadioButton2}) {
        EXPECT_GE(radio->width(), radio->fontMetrics().horizontalAdvance(radio->text()) +
                                      indicatorAndSpacing(radio, QStyle::PM_ExclusiveIndicatorWidth,
                                                          QStyle::PM_RadioButtonLabelSpacing))
            << radio->text().toStdString();
    }
    for (QCheckBox* check : {w->CheckBox1, w->CheckBox2}) {
        EXPECT_GE(check->width(), check->fontMetrics().horizontalAdvance(check->text()) +
                                      indicatorAndSpacing(check, QStyle::PM_IndicatorWidth,
                                                          QStyle::PM_CheckBoxLabelSpacing))
            << check->text().toStdString();
    }
    for (QPushButton* button : {w->Button1, w->BitBtn1}) {
        EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()) + 4)
            << button->text().toStdString();
    }
}

// Columns of the widget's picture that hold dark pixels, counted as runs: one
// run per character as long as the characters stand apart.
int InkRuns(QWidget* widget) {
    const QImage picture = widget->grab().toImage();
    int runs = 0;
    bool inRun = false;
    for (int x = 0; x < picture.width(); ++x) {
        bool ink = false;
        // The scan of a column ends at its first dark pixel; a grey value below 128 counts as
        // dark.
        for (int y = 0; y < picture.height() && !ink; ++y) ink = qGray(picture.pixel(x, y)) < 128;
        // A run is counted only where ink begins. Columns that are dark, dark, clear, dark give
        // two runs: the first and the fourth column start one each.
        if (ink && !inRun) ++runs;
        inRun = ink;
    }
    return runs;
}

// The nominal size has a fixed box; a long size must not lose its leading
// digits to the left edge.
TEST(Window, LongNominalSizeShowsEveryCharacter) {
    WindowUnderTest w;
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    for (const QString& size : {QStringLiteral("12,3457"), QStringLiteral("0,12345"), QStringLiteral("50")}) {
        for (const Side side : {Side::Hole, Side::Shaft}) {
            QLabel* label = ColumnLabels(*w, side)[SideFigure::Nominal];
            label->setText(size);
            // The comma counts as a character too: "12,3457" must give 7 runs and "50" must give
            // 2.
            EXPECT_EQ(InkRuns(label), size.size()) << size.toStdString();
            // The label must keep its box, so a long size cannot pass by making the label wider.
            EXPECT_EQ(label->size(), QSize(65, 24));
        }
    }
}

TEST(Window, TabOrderFollowsTheDesign) {
    WindowUnderTest w;
    const std::vector<QWidget*> order{w->PageControl1, w->GroupBox2,    w->Edit1,     w->ComboBox1,
                                      w->ComboBox2,    w->RadioButton1, w->RadioButton2, w->Button1,
                                      w->CheckBox1,    w->CheckBox2,    w->ComboBox3, w->ComboBox4,
                                      w->BitBtn1};
    std::vector<QWidget*> seen;
    QWidget* current = w->PageControl1;
    // The focus chain is a ring, so the walk ends when it returns to the page control or when all
    // 13 listed widgets are found. Widgets not in the list are skipped; a wrong order or a missing
    // one makes the final comparison fail.
    do {
        if (std::find(order.begin(), order.end(), current) != order.end()) seen.push_back(current);
        current = current->nextInFocusChain();
    } while (current != w->PageControl1 && seen.size() < order.size());
    EXPECT_EQ(seen, order);
}

// Selecting the tab from code runs no mode switch; the user's choice does.
TEST(Window, OnlyTheUsersTabChoiceSwitchesTheMode) {
    WindowUnderTest w;
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QTabBar* tabs = w->PageControl1->tabBar();
    // A real click on the last tab takes the user's path, and the hidden grade list below proves
    // that the mode was switched.
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(3).center());
    ASSERT_EQ(w->PageControl1->currentIndex(), 3);
    ASSERT_FALSE(w->ComboBox2->isVisibleTo(w.get())) << "the general-tolerance mode hides the grade list";

    ResetInterface(*w);
    EXPECT_EQ(w->PageControl1->currentIndex(), 0);
    // The list hidden by the click serves as a marker: it stays hidden although tab 0 is selected
    // again, because no mode switch ran.
    EXPECT_FALSE(w->ComboBox2->isVisibleTo(w.get())) << "selecting the tab from code switched the mode";
    EXPECT_EQ(w->ComboBox1->count(), 0);
    EXPECT_EQ(w->ComboBox2->count(), 0);
}

// A click on the radio button that is already checked changes nothing; a click
// on the other one runs the handler once, which refills the letter list.
TEST(Window, OnlyTheRadioButtonThatBecomesCheckedRunsItsHandler) {
    WindowUnderTest w;
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    ASSERT_GT(w->ComboBox1->count(), 3);
    const QString holeLetter = w->ComboBox1->itemText(0);
    // Index 3 is a marker: refilling the list puts the selection back to 0, as the second click
    // shows. It needs at least four items, which is checked above.
    w->ComboBox1->setCurrentIndex(3);

    // On the round indicator: only it and the caption take the click.
    const QPoint indicator(6, w->RadioButton1->height() / 2);
    QTest::mouseClick(w->RadioButton1, Qt::LeftButton, Qt::NoModifier, indicator);
    EXPECT_TRUE(w->RadioButton1->isChecked());
    EXPECT_EQ(w->ComboBox1->currentIndex(), 3) << "the checked button ran its handler again";

    QTest::mouseClick(w->RadioButton2, Qt::LeftButton, Qt::NoModifier, indicator);
    EXPECT_TRUE(w->RadioButton2->isChecked());
    EXPECT_FALSE(w->RadioButton1->isChecked());
    EXPECT_EQ(w->ComboBox1->currentIndex(), 0);
    // The selection at 0 alone could come from a refill with the same letters, so the first item
    // is also compared with the one remembered before the clicks.
    EXPECT_NE(w->ComboBox1->itemText(0), holeLetter) << "the list still holds the hole letters";
}

}  // namespace
