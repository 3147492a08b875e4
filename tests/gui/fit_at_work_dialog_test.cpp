// "Pasowanie w pracy" driven as a user drives it: the item of "Narzędzia", the fit taken
// from the panel, the materials chosen from their list by the keyboard, the
// temperatures typed with a decimal comma and Enter, "własny" with its own
// figures, the press fit's joint, the lines pasmir-calc writes, every control
// named for a screen reader, and bad input refused in the error box.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QPixmap>
#include <QTest>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/class_request.h"
#include "core/computed_result.h"
#include "core/fit_at_work_figures.h"
#include "core/press_fit_filter.h"
#include "core/work_text.h"
#include "gui/dialog_of_the_window.h"
#include "gui/gui_support.h"
#include "ui/fit_at_work_dialog.h"

namespace {

// Drives the fit-at-work dialog through its widgets with simulated keys and clicks, then reads
// back what its text, stress and zone views hold. A test opens the dialog, fills it with Type and
// Pick, starts the calculation by Enter or the button, and checks the outcome. Expected builds the
// reference text from the core with the same inputs, so the dialog is held to the core and not to
// a copied listing; other checks use fixed figures. Where a message box matters, a ModalBoxWatcher
// is created before the key or click that may raise it, because the box is modal.
class FitAtWorkWindowTest : public DialogOfTheWindow<FitAtWorkDialog, FitAtWorkWindow, &TForm1::PasowanieWPracy1> {
protected:

    // Sends real key events, so a read-only box keeps its old text, which setText would overwrite.
    // No Enter is sent: the caller decides when to calculate.
    static void Type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        // Deleting the selection matters when text is empty: no key would follow to replace it,
        // and the old value would stay.
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    // Picks the entry of a list by the keyboard, as a user would: focus, then
    // the arrow keys from the first entry.
    static void Pick(QComboBox* list, const QString& entry) {
        list->setFocus();
        // Home puts the list on its first entry, so the walk down meets every entry wherever the
        // list stood before.
        QTest::keyClick(list, Qt::Key_Home);
        // The count bounds the walk, so an entry that is not in the list ends in the failed check
        // below and not in an endless loop.
        for (int i = 0; i < list->count() && list->currentText() != entry; ++i) QTest::keyClick(list, Qt::Key_Down);
        // A failed ASSERT returns from Pick only; the calling test goes on with the wrong entry,
        // so read this failure before the later ones.
        ASSERT_EQ(list->currentText(), entry);
    }

    // The text the dialog should show, from the core with the same inputs.
    static std::string Expected(const char* size, const char* classes, const InputValues& inputs, bool press) {
        // The size is used twice, as text for the class request and as a number for the work
        // search; both must come from the same string.
        const ComputeRequest request = *ClassRequest(size, classes);
        const WorkSearch search = *BuildWorkSearch(inputs, std::stod(size), press).Request;
        const ComputedResult result = ComputeResult(request);
        // Both parts get the comma as decimal sign and are joined with nothing between them, since
        // the caller compares the whole text exactly.
        return ResultText(result, ",") + WorkText(WorkFiguresOf(result, search.Work, search.Joint), ",");
    }

};

TEST_F(FitAtWorkWindowTest, TheMenuItemOpensTheDialogInTheProgramsLookWithTheFitOfThePanel) {
    // Under "Narzędzia", after "Łańcuch wymiarowy".
    EXPECT_EQ(Main().PasowanieWPracy1->text(), QStringLiteral("Pasowanie w pracy"));
    // An absent item has index -1, so two missing items fail here as well: -1 is not -1 + 1.
    EXPECT_EQ(Main().Narzedzia1->actions().indexOf(Main().PasowanieWPracy1),
              Main().Narzedzia1->actions().indexOf(Main().LancuchWymiarowy1) + 1);
    EXPECT_EQ(Main().MainMenu1->actions().indexOf(Main().PasowanieWPracy1), -1) << "not on the bar itself";

    // "pas. dowolne" with 40 H7/r6 on the panel.
    Main().PageControl1->setCurrentIndex(2);
    // Lets events posted by the page change run before the panel is filled.
    QTest::qWait(0);
    Main().Edit1->setText(QStringLiteral("40"));
    // findText gives -1 for an unknown entry and setCurrentIndex(-1) clears the list, so a wrong
    // name here shows up later as a wrong class in the dialog.
    auto pick = [](QComboBox* list, const char* text) { list->setCurrentIndex(list->findText(QString::fromUtf8(text))); };
    pick(Main().ComboBox1, "H");
    pick(Main().ComboBox2, "7");
    pick(Main().ComboBox3, "r");
    pick(Main().ComboBox4, "6");
    // Opened only after the panel is filled, because the size and classes checked below are the
    // panel's at opening.
    FitAtWorkDialog& d = Open();
    EXPECT_EQ(d.parentWidget(), &Main());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Pasowanie w pracy"));
    EXPECT_EQ(d.minimumSize(), d.maximumSize()) << "a fixed size";
    EXPECT_EQ(d.font(), Main().font());
    EXPECT_EQ(d.SizeEdit->text(), QStringLiteral("40"));
    EXPECT_EQ(d.HoleEdit->text(), QStringLiteral("H7"));
    EXPECT_EQ(d.ShaftEdit->text(), QStringLiteral("r6"));
    EXPECT_EQ(d.Hole.List->currentText(), QStringLiteral("stal"));
    EXPECT_EQ(d.Hole.Alpha->text(), QStringLiteral("12e-6"));
    EXPECT_TRUE(d.Hole.Alpha->isReadOnly()) << "a table's figures are shown, not typed";
    EXPECT_FALSE(d.HubDiameterEdit->isEnabled());

    // A QPointer turns null when its dialog is deleted, so a new dialog in the old one's place
    // cannot pass, even at the same address.
    QPointer<FitAtWorkDialog> first(&d);
    Main().PasowanieWPracy1->trigger();
    EXPECT_EQ(FitAtWorkWindow, first.data()) << "a second choice brings the same dialog back";
}

TEST_F(FitAtWorkWindowTest, MaterialsAndTemperaturesTypedAndEnterShowTheFitAtWork) {
    FitAtWorkDialog& d = Open();
    Type(d.SizeEdit, QStringLiteral("50"));
    Type(d.HoleEdit, QStringLiteral("H7"));
    Type(d.ShaftEdit, QStringLiteral("s6"));
    Pick(d.Hole.List, QStringLiteral("aluminium"));
    EXPECT_EQ(d.Hole.Alpha->text(), QStringLiteral("23e-6"));
    Type(d.Hole.Temp, QStringLiteral("80,5"));
    Type(d.Shaft.Temp, QStringLiteral("-10"));
    {
        ModalBoxWatcher watcher;
        QTest::keyClick(d.Shaft.Temp, Qt::Key_Return);
        EXPECT_TRUE(watcher.Texts().empty());
    }
    // The core takes materials by English keys where the dialog lists Polish names, and the
    // temperatures as the very text that was typed, comma included.
    const std::string expected = Expected("50", "H7/s6",
                                          {{"hole_material", "aluminium"}, {"shaft_material", "steel"},
                                           {"hole_temp", "80,5"}, {"shaft_temp", "-10"}},
                                          false);
    EXPECT_EQ(d.ResultView->toPlainText().toStdString(), expected);
    EXPECT_TRUE(d.ResultView->toPlainText().contains(QStringLiteral("W pracy: otwór aluminium 80,5 °C, wałek stal -10 °C")));
    // This is the fit at 20 °C, where the largest hole (+25 µm) is below the smallest shaft (+43
    // µm). At work the hole grows by 50·23e-6·60.5, about 70 µm, and the shaft shrinks by
    // 50·12e-6·30 = 18 µm, which leaves a clearance.
    EXPECT_TRUE(d.ResultView->toPlainText().contains(QStringLiteral("P(wcisk)=1")));

    // "własny" takes its own figures, with a comma.
    Pick(d.Shaft.List, QStringLiteral("własny"));
    // The boxes must be open for typing before the lines below, or the keys would be ignored and
    // the table's figures would stay.
    EXPECT_FALSE(d.Shaft.Alpha->isReadOnly());
    Type(d.Shaft.Alpha, QStringLiteral("0,0000115"));
    Type(d.Shaft.E, QStringLiteral("205000"));
    Type(d.Shaft.Nu, QStringLiteral("0,29"));
    Type(d.Shaft.Re, QStringLiteral("355"));
    // The button is the other way to start the calculation; the first half of the test used Enter.
    QTest::mouseClick(d.ComputeButton, Qt::LeftButton);
    EXPECT_TRUE(d.ResultView->toPlainText().contains(QStringLiteral("wałek własny -10 °C")));
}

TEST_F(FitAtWorkWindowTest, ThePressFitsJointAndItsFigures) {
    FitAtWorkDialog& d = Open();
    Type(d.SizeEdit, QStringLiteral("50"));
    Type(d.HoleEdit, QStringLiteral("H7"));
    Type(d.ShaftEdit, QStringLiteral("s6"));
    d.PressCheck->setFocus();
    // Space toggles the check box, as for a keyboard user; the hub diameter box opens with it and
    // can then be typed in.
    QTest::keyClick(d.PressCheck, Qt::Key_Space);
    ASSERT_TRUE(d.PressCheck->isChecked());
    EXPECT_TRUE(d.HubDiameterEdit->isEnabled());
    Type(d.HubDiameterEdit, QStringLiteral("80"));
    Type(d.LengthEdit, QStringLiteral("40"));
    Type(d.FrictionEdit, QStringLiteral("0,15"));
    // Key_Enter is the keypad's key, distinct from the Key_Return of the other tests; both have to
    // start the calculation.
    QTest::keyClick(d.FrictionEdit, Qt::Key_Enter);
    const QString text = d.ResultView->toPlainText();
    // The interference runs from 43 - 25 = 18 µm to 59 - 0 = 59 µm. For a solid shaft and a hub of
    // one steel, p = δ·E/(2d)·(1 - (d/D)²); with E = 210000 MPa, d = 50 and D = 80 that is 23.03
    // and 75.50 MPa.
    EXPECT_TRUE(text.contains(QStringLiteral("Nacisk: pmin=23,03 MPa pmax=75,5 MPa"))) << text.toStdString();
    // Both follow from the smallest pressure: F = π·50·40·23.03·0.15, about 21.71 kN, and M = F·25
    // mm, about 542.7 N·m.
    EXPECT_TRUE(text.contains(QStringLiteral("F=21,71 kN M=542,7 N·m")));
    EXPECT_TRUE(text.contains(QStringLiteral("DIN 7190")));
    EXPECT_TRUE(text.contains(QStringLiteral("Uwaga: Temperatura piasty przekracza 120 °C")));
    // The hub's stresses are drawn at the largest interference, with S235's Re.
    ASSERT_TRUE(d.StressView->Shown().has_value());
    // The view holds the unrounded pressure, about 75.5016 MPa, so the tolerance is that of the
    // two decimals shown.
    EXPECT_NEAR(d.StressView->Shown()->Pressure, 75.5, 0.005);
    EXPECT_EQ(d.StressView->Shown()->HubDiameter, 80.0);
    EXPECT_EQ(d.StressView->Shown()->Re, 235.0);
    EXPECT_TRUE(d.StressView->accessibleDescription().startsWith(QStringLiteral("nacisk 75,5 MPa")))
        << d.StressView->accessibleDescription().toStdString();
    // Without the joint nothing is drawn.
    QTest::keyClick(d.PressCheck, Qt::Key_Space);
    QTest::mouseClick(d.ComputeButton, Qt::LeftButton);
    EXPECT_FALSE(d.StressView->Shown().has_value());
}

TEST_F(FitAtWorkWindowTest, TheZonesAtWorkBesideThoseAt20) {
    FitAtWorkDialog& d = Open();
    EXPECT_TRUE(d.ZonesView->Zones().empty());
    Type(d.SizeEdit, QStringLiteral("50"));
    Type(d.HoleEdit, QStringLiteral("H7"));
    Type(d.ShaftEdit, QStringLiteral("s6"));
    Type(d.Hole.Temp, QStringLiteral("120"));
    QTest::keyClick(d.Hole.Temp, Qt::Key_Return);
    const auto& zones = d.ZonesView->Zones();
    // Zones 0 and 1 are the hole and shaft at 20 °C, 2 and 3 the same at work. The count is
    // asserted because all four are indexed below.
    ASSERT_EQ(zones.size(), 4u);
    // H7 0..+25 µm and s6 +43..+59 µm at 20 °C; the steel hub at 120 °C grows
    // by 50·12e-6·100 = 60 µm (and its deviations by the same share of themselves).
    EXPECT_NEAR(zones[0].Upper, 25.0, 1e-6);
    EXPECT_NEAR(zones[0].Lower, 0.0, 1e-6);
    EXPECT_NEAR(zones[1].Upper, 59.0, 1e-6);
    EXPECT_NEAR(zones[1].Lower, 43.0, 1e-6);
    EXPECT_NEAR(zones[2].Lower, 60.0, 1e-6);
    // The upper limit grows from its own diameter, 50.025 mm, and 12e-3 is the coefficient in µm
    // per mm and kelvin: 25 + 60.03 = 85.03 µm.
    EXPECT_NEAR(zones[2].Upper, 25.0 + 50.025 * 12e-3 * 100.0, 1e-6);
    EXPECT_NEAR(zones[3].Upper, 59.0, 1e-6) << "the shaft stays at 20 °C";
    EXPECT_EQ(zones[2].Caption, QStringLiteral("Otwór w pracy"));
    EXPECT_TRUE(d.ZonesView->accessibleDescription().contains(QStringLiteral("Otwór w pracy: 60 do 85,03 µm")))
        << d.ZonesView->accessibleDescription().toStdString();
    // Grabbing the view makes it paint itself, so the drawing code runs too; only an empty picture
    // would fail.
    EXPECT_FALSE(d.ZonesView->grab().isNull());
}

TEST_F(FitAtWorkWindowTest, BadInputIsRefusedInTheErrorBoxAndChangesNothing) {
    FitAtWorkDialog& d = Open();
    Type(d.SizeEdit, QStringLiteral("50"));
    Type(d.HoleEdit, QStringLiteral("H7"));
    Type(d.ShaftEdit, QStringLiteral("s6"));
    QTest::mouseClick(d.ComputeButton, Qt::LeftButton);
    const QString shown = d.ResultView->toPlainText();
    ASSERT_FALSE(shown.isEmpty());
    struct Case {
        QLineEdit* edit;
        const char* text;
        const char* said;
    };
    d.PressCheck->setChecked(true);
    Type(d.HubDiameterEdit, QStringLiteral("80"));
    Type(d.LengthEdit, QStringLiteral("40"));
    QTest::mouseClick(d.ComputeButton, Qt::LeftButton);
    const QString pressed = d.ResultView->toPlainText();
    // Each case breaks one rule: a hub of 40 does not surround a size of 50, a friction of 2 is
    // out of range, and a capital H7 is a hole's class, not a shaft's.
    for (const Case& c : {Case{d.Hole.Temp, "-300", "below absolute zero"}, Case{d.Shaft.Temp, "warm", "is not a number"},
                          Case{d.HubDiameterEdit, "40", "greater than the size"},
                          Case{d.FrictionEdit, "2", "0..1"}, Case{d.ShaftEdit, "H7", "Podaj klasę otworu i klasę wałka"}}) {
        SCOPED_TRACE(c.said);
        // Kept and typed back at the end of the round, so that each case has just one wrong box
        // and the message can only be about that one.
        const QString before = c.edit->text();
        Type(c.edit, QString::fromUtf8(c.text));
        // A fresh watcher for each round, so the count of one below is this case's box alone.
        ModalBoxWatcher watcher;
        QTest::keyClick(c.edit, Qt::Key_Return);
        ASSERT_EQ(watcher.Texts().size(), 1u);
        EXPECT_TRUE(watcher.Texts()[0].contains(QString::fromUtf8(c.said))) << watcher.Texts()[0].toStdString();
        // The last good result, the one with the joint, has to survive the refusal.
        EXPECT_EQ(d.ResultView->toPlainText(), pressed);
        Type(c.edit, before);
    }
    // A material with no E for a press fit.
    Pick(d.Hole.List, QStringLiteral("własny"));
    Type(d.Hole.Alpha, QStringLiteral("0,00002"));
    // The press fit is still ticked, so the joint needs the hub's elasticity; the expansion
    // coefficient above is valid, which leaves the emptied E as the cause.
    Type(d.Hole.E, QString());
    ModalBoxWatcher watcher;
    QTest::mouseClick(d.ComputeButton, Qt::LeftButton);
    ASSERT_EQ(watcher.Texts().size(), 1u);
    EXPECT_TRUE(watcher.Texts()[0].contains(QStringLiteral("E and nu")));
}

TEST_F(FitAtWorkWindowTest, EveryInputIsNamedForAScreenReaderAndTheTabOrderFollowsTheForm) {
    FitAtWorkDialog& d = Open();
    std::vector<QWidget*> inputs = {d.SizeEdit,   d.HoleEdit,      d.ShaftEdit,       d.Hole.List,   d.Hole.Alpha,
                                    d.Hole.E,     d.Hole.Nu,       d.Hole.Re,         d.Hole.Temp,   d.Shaft.List,
                                    d.Shaft.Alpha, d.Shaft.E,      d.Shaft.Nu,        d.Shaft.Re,    d.Shaft.Temp,
                                    d.AssemblyEdit, d.PressCheck,  d.ComputeButton,   d.ResultView};
    for (QWidget* input : inputs) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(input);
        ASSERT_NE(accessible, nullptr);
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty()) << input->metaObject()->className();
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(d.Hole.Temp)->text(QAccessible::Name),
              QStringLiteral("Temperatura otworu (piasty)"));
    // Tab from the size runs through the fit and the hole's material in the form's order.
    d.SizeEdit->setFocus();
    // The casts give the list one element type; the three pointers differ in type and none could
    // be deduced.
    for (QWidget* next : {static_cast<QWidget*>(d.HoleEdit), static_cast<QWidget*>(d.ShaftEdit),
                          static_cast<QWidget*>(d.Hole.List)}) {
        // The key goes to whatever has the focus now, so each step starts where the last one
        // really ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
    // Escape closes the dialog.
    QPointer<FitAtWorkDialog> open(&d);
    QTest::keyClick(d.Hole.List, Qt::Key_Escape);
    // Closing may hide the dialog or delete it, at once or in a later event; the QPointer lets the
    // wait accept either without touching a deleted dialog.
    EXPECT_TRUE(QTest::qWaitFor([&] { return open.isNull() || !open->isVisible(); }, 2000));
}

}  // namespace
