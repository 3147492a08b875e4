// Copying the results: Ctrl+C and the panel's "Kopiuj wyniki" put on the
// clipboard exactly what pasmir-calc prints for the same request, with the
// panel's separator; a selection in the size box keeps its own Ctrl+C; an
// empty panel copies nothing.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QMenu>
#include <QTimer>

#include "gui/compute_fixture.h"
#include "gui/window_probes.h"
#include "support/comma_locale.h"
#include "support/run_process.h"

namespace {

const QString Untouched = QStringLiteral("clipboard before the copy");

class CopyResults : public WindowCase {
protected:
    // Ctrl+C is the window's shortcut: it reaches the window that is active.
    // An error box that closed leaves the activation to the platform, so the
    // window is made active again before each key.
    void SetUp() override {
        QGuiApplication::clipboard()->setText(Untouched);
        W().show();
    }
    static QString Clipboard() { return QGuiApplication::clipboard()->text(); }
    void PressCtrlC(QWidget* focus) {
        W().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier);
    }
    // What pasmir-calc prints for the request, under the locale's environment.
    static QString CalcText(const std::vector<std::string>& arguments,
                            const std::vector<std::pair<std::string, std::string>>& locale) {
        const ProcessResult r = RunProcess(PASMIR_CALC, arguments, locale);
        EXPECT_EQ(r.ExitStatus, 0) << r.Err;
        return QString::fromStdString(r.Out);
    }
};

// The window computes each mode on the data files beside it; the copy equals
// the command line's text, once with a point and once with a comma.
TEST_F(CopyResults, CopyEqualsTheCommandLineTextInEveryMode) {
    CommaLocaleEnvironment comma;
    struct Locale {
        QLocale qt;
        std::vector<std::pair<std::string, std::string>> environment;
    };
    std::vector<Locale> locales{{QLocale::c(), {{"LC_ALL", "C.UTF-8"}}}};
    if (comma.Available()) locales.push_back({QLocale(QLocale::Polish), comma.Variables()});
    for (const Locale& locale : locales) {
        QLocale::setDefault(locale.qt);
        for (int mode : {0, 1, 2}) {
            user::ChooseTab(W(), mode);
            user::TypeSize(W(), "50");
            user::ChooseH7G6(W(), mode);
            user::Compute(W());
            PressCtrlC(W().Button1);
            EXPECT_EQ(Clipboard(), CalcText({"50", mode == 0 ? "H7" : "H7/g6"}, locale.environment)) << mode;
        }
        user::ChooseTab(W(), 3);
        user::TypeSize(W(), "12,5");
        user::Choose(W().ComboBox1, "v");
        user::Compute(W());
        PressCtrlC(W().PageControl1);
        EXPECT_EQ(Clipboard(), CalcText({"12,5", "v"}, locale.environment));
    }
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(CopyResults, CopiesTheShownSideOfAFitWithoutTheOtherOne) {
    user::ChooseTab(W(), 2);
    user::TypeSize(W(), "50");
    user::ChooseArbitraryFit(W(), "H", "7", "j", "9");
    user::Compute(W());
    ASSERT_EQ(BoxTexts(), std::vector<QString>{NoValueMessage});
    PressCtrlC(W().Button1);
    EXPECT_EQ(Clipboard(), "50 H7/j9\nOtwór: ES=+0,025 EI=0 T=0,025 Nmax=50,025 Nmin=50\n");
}

TEST_F(CopyResults, SizeBoxWithASelectionKeepsItsOwnCopy) {
    user::TypeSize(W(), "50");
    user::ChooseH7G6(W(), 0);
    user::Compute(W());
    W().Edit1->selectAll();
    PressCtrlC(W().Edit1);
    EXPECT_EQ(Clipboard(), "50");

    W().Edit1->deselect();
    PressCtrlC(W().Edit1);
    EXPECT_EQ(Clipboard(), "50 H7\nOtwór: ES=+0,025 EI=0 T=0,025 Nmax=50,025 Nmin=50\n");
}

TEST_F(CopyResults, EmptyPanelCopiesNothing) {
    PressCtrlC(W().Button1);
    EXPECT_EQ(Clipboard(), Untouched);

    // A message leaves the panel empty, and so does a change of mode after a result.
    user::TypeSize(W(), "0");
    user::ChooseH7G6(W(), 0);
    user::Compute(W());
    ASSERT_EQ(BoxTexts(), std::vector<QString>{SizeMessage});
    PressCtrlC(W().Button1);
    EXPECT_EQ(Clipboard(), Untouched);

    user::TypeSize(W(), "50");
    user::Compute(W());
    user::ChooseTab(W(), 1);
    ASSERT_TRUE(AllResultsEmpty(W()));
    PressCtrlC(W().Button1);
    EXPECT_EQ(Clipboard(), Untouched);
}

// Opens the panel's context menu over a result label, as a right click does,
// and hands the menu to `use` while it is open.
void WithPanelMenu(TForm1& w, const std::function<void(QMenu*)>& use) {
    WithContextMenu(w.Label5, QPoint(5, 5), use);
}

QAction* CopyAction(QMenu* menu) {
    for (QAction* action : menu->actions()) {
        if (action->text() == "Kopiuj wyniki") return action;
    }
    return nullptr;
}

TEST_F(CopyResults, PanelMenuCopiesTheResultsAndIsDisabledWhenThePanelIsEmpty) {
    WithPanelMenu(W(), [](QMenu* menu) {
        ASSERT_NE(CopyAction(menu), nullptr);
        EXPECT_FALSE(CopyAction(menu)->isEnabled());
    });

    user::ChooseTab(W(), 1);
    user::TypeSize(W(), "50");
    user::ChooseH7G6(W(), 1);
    user::Compute(W());
    WithPanelMenu(W(), [](QMenu* menu) {
        QAction* copy = CopyAction(menu);
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->isEnabled());
        copy->trigger();
    });
    EXPECT_EQ(Clipboard(),
              "50 H7/g6\n"
              "Otwór: ES=+0,025 EI=0 T=0,025 Nmax=50,025 Nmin=50\n"
              "Wałek: es=-0,009 ei=-0,025 T=0,016 Nmax=49,991 Nmin=49,975\n"
              "Luzy i wciski: Lmax=0,05 Lmin=0,009\n");
}

}  // namespace
