// The main window with the keyboard alone, in every mode: Enter on a control of
// the page computes, Enter on a focused button presses it, the focus waits in
// the size box after a computation, and a closed box or About window gives the
// focus back to the control that had it.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/calc_state.h"
#include "gui/compute_user_actions.h"
#include "gui/gui_support.h"
#include "ui/about.h"
#include "ui/toolkit/error_boundary.h"
#include "ui/window_routines.h"

namespace {

// Focus checks need an active window, because QApplication::focusWidget() stays null while no
// window of the program is active. An ASSERT that fails in here ends this helper but not the
// calling test, which goes on to its own checks.
void ShowActive(TForm1& w) {
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

// Gives a name even when nothing has the focus, so a lost focus shows up as a readable mismatch
// instead of a null dereference.
QString Focused() {
    const QWidget* focused = QApplication::focusWidget();
    return focused != nullptr ? focused->objectName() : QStringLiteral("(none)");
}

// The controls of the page that take the focus in the mode.
std::vector<QWidget*> FocusableControls(TForm1& w) {
    std::vector<QWidget*> found;
    // The element type is spelled out because the members point to different widget classes, from
    // which no common type could be deduced.
    for (QWidget* control : std::initializer_list<QWidget*>{w.Edit1, w.ComboBox1, w.ComboBox2, w.ComboBox3,
                                                             w.ComboBox4, w.RadioButton1, w.RadioButton2,
                                                             w.CheckBox1, w.CheckBox2, w.Button1}) {
        // Each mode hides or disables some of these, so the filter asks the live window. In mode 3
        // that leaves Edit1, ComboBox1 and Button1, the minimum of three that the test below
        // demands.
        if (control->isVisible() && control->isEnabled()) found.push_back(control);
    }
    return found;
}

class EnterInEveryMode : public ::testing::TestWithParam<int> {};

TEST_P(EnterInEveryMode, EnterOnAnyControlOfThePageComputesAndTheFocusGoesToTheSizeBox) {
    const int mode = GetParam();
    WindowUnderTest w;
    ShowActive(*w);
    user::ChooseTab(*w, mode);
    user::ChooseH7G6(*w, mode);
    const std::vector<QWidget*> controls = FocusableControls(*w);
    ASSERT_GE(controls.size(), 3u);
    for (QWidget* control : controls) {
        SCOPED_TRACE(control->objectName().toStdString());
        // The previous pass left Przelicz disabled, so the size is entered again before each key
        // press.
        user::TypeSize(*w, QStringLiteral("50"));
        // Without this, the Label1 check below could pass on the text of the previous pass.
        w->Panel.ClearResults();
        ASSERT_TRUE(w->Button1->isEnabled());
        control->setFocus();
        ASSERT_EQ(Focused(), control->objectName());
        // keyClick delivers to the widget it is given, whatever has the focus; the assertion above
        // makes sure the two are the same, as with a real keyboard.
        QTest::keyClick(control, Qt::Key_Return);
        EXPECT_FALSE(w->Button1->isEnabled()) << "Enter did not press Przelicz";
        EXPECT_FALSE(w->Label1->text().isEmpty()) << "nothing was computed";
        EXPECT_EQ(Focused(), QStringLiteral("Edit1"));
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, EnterInEveryMode, ::testing::Values(0, 1, 2, 3),
                         [](const auto& info) { return "Mode" + std::to_string(info.param); });

// Space on "Przelicz" computes and disables it; a second Space must not tick
// the check box that happened to follow it, which would change the lists
// under a panel that still shows the old fit.
TEST(Keyboard, ASecondSpaceAfterPrzeliczChangesNoChoice) {
    WindowUnderTest w;
    ShowActive(*w);
    user::ChooseTab(*w, 1);
    user::TypeSize(*w, QStringLiteral("50"));
    user::ChooseH7G6(*w, 1);
    w->Button1->setFocus();
    QTest::keyClick(w->Button1, Qt::Key_Space);
    ASSERT_FALSE(w->Button1->isEnabled());
    // Taken after the computation and before the second Space, so a refill caused by that key
    // alone shows as a difference.
    const QStringList shafts = Items(w->ComboBox2);
    // The second Space goes to wherever the focus landed. Naming Edit1 here would hide a focus
    // that had moved on to a check box.
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, Qt::Key_Space);
    EXPECT_FALSE(w->CheckBox2->isChecked());
    EXPECT_EQ(Items(w->ComboBox2), shafts);
    EXPECT_EQ(w->ComboBox2->currentText(), QStringLiteral("g6"));
    EXPECT_EQ(Focused(), QStringLiteral("Edit1"));
}

TEST(Keyboard, EnterWhilePrzeliczIsDisabledComputesNothing) {
    WindowUnderTest w;
    ShowActive(*w);
    user::TypeSize(*w, QStringLiteral("50"));
    user::Compute(*w);
    ASSERT_FALSE(w->Button1->isEnabled());
    // Computing 50 again would write the same result as before, so a marker text is needed to tell
    // a second computation from none.
    w->Label2->setText(QStringLiteral("untouched"));
    // The keypad's Enter has its own key code, Key_Enter, distinct from the Key_Return of the main
    // keys.
    QTest::keyClick(w->Edit1, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(w->Label2->text(), QStringLiteral("untouched"));
}

TEST(Keyboard, EnterOnGraficznieOpensAndClosesTheDiagramAndComputesNothing) {
    WindowUnderTest w;
    ShowActive(*w);
    // Typing a size enables Przelicz and makes a computation possible, so a wrongly forwarded
    // Enter would disable the button and fill Label1.
    user::TypeSize(*w, QStringLiteral("50"));
    w->BitBtn1->setFocus();
    QTest::keyClick(w->BitBtn1, Qt::Key_Return);
    EXPECT_EQ(Form1->Diagram.Open, 1);
    EXPECT_TRUE(w->Button1->isEnabled()) << "Enter on Graficznie pressed Przelicz";
    EXPECT_TRUE(w->Label1->text().isEmpty());
    QTest::keyClick(w->BitBtn1, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(Form1->Diagram.Open, 0);
}

TEST(Keyboard, EnterOnZamknijClosesTheAboutWindow) {
    WindowUnderTest w;
    ShowActive(*w);
    w->Oprogramie1->trigger();
    ASSERT_NE(Form2, nullptr);
    // A QPointer turns null when its object is deleted, so the check after the key press can
    // accept both a window that is merely hidden and one already destroyed.
    QPointer<TForm2> about = Form2;
    about->BitBtn1->setFocus();
    QTest::keyClick(about->BitBtn1, Qt::Key_Return);
    EXPECT_TRUE(about.isNull() || !about->isVisible());
    EXPECT_TRUE(w->isEnabled());
}

// The members are functions of the window because the cases are built before any test has created
// one; a stored widget pointer would have nothing to point to.
struct FocusCase {
    const char* name;
    std::function<QWidget*(TForm1&)> control;
    std::function<void(TForm1&)> interrupt;
};

// Lets GoogleTest print the case by name instead of dumping the bytes of the struct.
void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.name; }

void CloseTheAboutWindow(TForm1& w) {
    w.Oprogramie1->trigger();
    ASSERT_NE(Form2, nullptr);
    QPointer<TForm2> about = Form2;
    // Escape is sent only once the About window is active, with up to 2 seconds allowed for that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == about; }, 2000));
    QTest::keyClick(about, Qt::Key_Escape);
    // An object released with deleteLater() is destroyed when its deferred delete event is
    // handled. Sending those events here makes the null check below hold at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(about.isNull());
    // Activates the main window explicitly, so the test doesn't depend on the platform choosing
    // it. Which control then gets the focus is left to the window.
    QApplication::setActiveWindow(&w);
}

class FocusComesBack : public ::testing::TestWithParam<FocusCase> {};

TEST_P(FocusComesBack, ToTheControlThatHadIt) {
    WindowUnderTest w;
    ShowActive(*w);
    QWidget* control = GetParam().control(*w);
    control->setFocus();
    ASSERT_EQ(Focused(), control->objectName());
    {
        // The watcher must exist before the box opens, because a modal box holds up the call that
        // shows it.
        ModalBoxWatcher watcher;
        GetParam().interrupt(*w);
    }
    // The focus may return only when later events are handled, so this keeps processing them for
    // up to a second instead of checking once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == control; }, 1000))
        << "focus on " << Focused().toStdString();
}

// These cases run in the start-up mode, where ComboBox2 is shown and CheckBox1 enabled; in a mode
// that hides or disables its control, a case would fail before the interruption.
INSTANTIATE_TEST_SUITE_P(
    Boxes, FocusComesBack,
    ::testing::Values(FocusCase{"ErrorBoxOverAList", [](TForm1& w) { return w.ComboBox2; },
                                [](TForm1&) { ShowError(1); }},
                      FocusCase{"DefaultErrorBoxOverACheckBox", [](TForm1& w) { return w.CheckBox1; },
                                [](TForm1&) { ShowDefaultErrorBox(QStringLiteral("File not found")); }},
                      FocusCase{"AboutWindowOverACheckBox", [](TForm1& w) { return w.CheckBox1; },
                                CloseTheAboutWindow},
                      FocusCase{"AboutWindowOverTheSizeBox", [](TForm1& w) { return w.Edit1; },
                                CloseTheAboutWindow}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
