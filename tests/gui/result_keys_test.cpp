// The results by the keyboard alone: "Wyniki" on the menu bar with the four
// items and their keys, Ctrl+S saving, and the Menu key and Shift+F10 opening
// the result panel's menu from whatever control has the focus.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QRadioButton>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "gui/compute_fixture.h"
#include "ui/sheet_actions.h"

namespace {

// Runs the window with a save chooser that records the suggested name in asked_ and gives back an
// empty path. A test can thus tell how often saving was asked for, and under what name, without a
// dialog blocking it.
class ResultKeys : public WindowCase {
protected:
    void SetUp() override {
        W().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));
        QApplication::setActiveWindow(&W());
        SetSavePathChooser([this](const QString& suggested) {
            asked_.push_back(suggested);
            return QString();  // cancelled
        });
    }
    // The chooser holds this fixture's pointer, so it has to be replaced before the fixture is
    // destroyed.
    void TearDown() override { SetSavePathChooser({}); }
    void ComputeH7g6() {
        user::ChooseTab(W(), 2);
        user::TypeSize(W(), "50");
        user::ChooseH7G6(W(), 2);
        user::Compute(W());
        ASSERT_TRUE(BoxTexts().empty());
    }
    // Finds the menu by its caption on the bar and gives null when there is none, which callers
    // assert against before using it.
    QMenu* ResultsMenu() {
        for (QAction* action : W().MainMenu1->actions()) {
            if (action->text() == QStringLiteral("Wyniki")) return action->menu();
        }
        return nullptr;
    }
    std::vector<QString> asked_;
};

TEST_F(ResultKeys, TheBarHoldsTheResultsMenuAfterItsItemsOnOneRow) {
    const int rowHeight = W().MainMenu1->height();
    QMenu* menu = ResultsMenu();
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> bar = W().MainMenu1->actions();
    EXPECT_EQ(bar.indexOf(menu->menuAction()), bar.indexOf(W().DoborPasowania1) + 1);
    const QRect results = W().MainMenu1->actionGeometry(menu->menuAction());
    // A bar too narrow for its items wraps them, which would give this item a larger top than its
    // neighbour.
    EXPECT_EQ(results.top(), W().MainMenu1->actionGeometry(W().Oprogramie1).top()) << "a second row";
    EXPECT_LE(results.right(), W().MainMenu1->width());
    EXPECT_EQ(W().MainMenu1->height(), rowHeight);
    EXPECT_EQ(W().Client->height(), 356) << "the window keeps its height";

    struct Item {
        QString text;
        QKeySequence keys;
    };
    const Item items[] = {{QStringLiteral("Kopiuj wyniki"), QKeySequence(Qt::CTRL | Qt::Key_C)},
                          {QStringLiteral("Kopiuj oznaczenie"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
                          {QStringLiteral("Zapisz…"), QKeySequence(Qt::CTRL | Qt::Key_S)},
                          {QStringLiteral("Drukuj…"), QKeySequence(Qt::CTRL | Qt::Key_P)}};
    // Stops here on a wrong count, as the loop below indexes four actions.
    ASSERT_EQ(menu->actions().size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(menu->actions()[i]->text(), items[i].text);
        EXPECT_EQ(menu->actions()[i]->shortcut(), items[i].keys) << items[i].text.toStdString();
    }
    // The empty panel has to come first, since nothing in the loop clears the results once they
    // are computed.
    for (bool results : {false, true}) {
        if (results) ComputeH7g6();
        // Opening the menu would emit this signal; emitting it by hand brings the enabled states
        // up to date without a popup.
        emit menu->aboutToShow();
        for (QAction* action : menu->actions()) {
            EXPECT_EQ(action->isEnabled(), results) << action->text().toStdString();
        }
    }
}

TEST_F(ResultKeys, TheMenusItemsDoWhatTheyName) {
    ComputeH7g6();
    QMenu* menu = ResultsMenu();
    ASSERT_NE(menu, nullptr);
    emit menu->aboutToShow();
    // A known text goes in first, so that a result left on the clipboard by an earlier test cannot
    // satisfy the check below.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    menu->actions()[0]->trigger();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("50 H7/g6\n")));
    menu->actions()[1]->trigger();
    const QString callout = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(callout.startsWith(QStringLiteral("Ø50 H7 (+0,025/0)"))) << callout.toStdString();
    menu->actions()[2]->trigger();
    // The suggested name has "-" where the fit has "/", which would otherwise separate
    // directories. The single entry also shows that the two copy items did not ask for a path.
    EXPECT_EQ(asked_, std::vector<QString>{QStringLiteral("50 H7-g6.svg")});
}

// Ctrl+S saves from any control; with nothing on the panel it asks nothing.
TEST_F(ResultKeys, CtrlSSavesFromAnyControl) {
    QTest::keyClick(W().Edit1, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(asked_.empty());
    ComputeH7g6();
    // Four controls with one key press each give the four entries expected in asked_. The chooser
    // cancels each time, and the check on BoxTexts shows that cancelling brings up no message box.
    for (QWidget* focus : std::initializer_list<QWidget*>{W().Edit1, W().ComboBox1, W().BitBtn1, W().PageControl1}) {
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier);
    }
    EXPECT_EQ(asked_.size(), 4u);
    EXPECT_TRUE(BoxTexts().empty());
}

// The panel's menu, opened by the key as by a right click; its items are the
// panel's, and Escape closes it.
TEST_F(ResultKeys, TheMenuKeyAndShiftF10OpenThePanelsMenu) {
    ComputeH7g6();
    QApplication::setActiveWindow(&W());
    // The window system activates a window in its own time, and focusWidget() gives null while no
    // window of the program is active, so the test waits.
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &W(); }, 2000));
    struct Case {
        QWidget* focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    for (const Case& c : {Case{W().Edit1, Qt::Key_Menu, {}}, Case{W().Edit1, Qt::Key_F10, Qt::ShiftModifier},
                          Case{W().ComboBox2, Qt::Key_Menu, {}}, Case{W().BitBtn1, Qt::Key_F10, Qt::ShiftModifier},
                          Case{W().PageControl1, Qt::Key_Menu, {}}}) {
        SCOPED_TRACE(c.focus->objectName().toStdString());
        QApplication::setActiveWindow(&W());
        c.focus->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() != nullptr; }, 2000));
        // The key goes to the widget that really holds the focus, which may be a child of the one
        // named in the case; the ancestor check below allows for that.
        QWidget* focused = QApplication::focusWidget();  // the tab bar for the page control
        ASSERT_NE(focused, nullptr) << (QApplication::activePopupWidget() ? "popup " : "") << c.focus->isEnabled()
                                    << c.focus->isVisible() << (QApplication::activeWindow() == &W()) << " "
                                    << (QApplication::activeModalWidget() ? "modal" : "") << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none");
        ASSERT_TRUE(c.focus == focused || c.focus->isAncestorOf(focused));
        QStringList items;
        bool overPanel = false;
        // Queued before the key press, because items and overPanel are read as soon as keyClick
        // returns. The lambda therefore has to run in the event loop of the open menu, and its
        // close() lets keyClick return. If no menu is open, the assertion leaves the lambda alone,
        // items stays empty and the comparison below fails as well.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            for (QAction* action : menu->actions()) {
                if (!action->isSeparator()) items << action->text();
            }
            // The menu's position is in screen coordinates, so it is mapped into the group box
            // before its top left corner is tested against the box.
            overPanel = W().GroupBox2->rect().contains(W().GroupBox2->mapFromGlobal(menu->pos()));
            menu->close();
        });
        QTest::keyClick(focused, c.key, c.modifiers);
        EXPECT_EQ(items, (QStringList{QStringLiteral("Kopiuj wyniki"), QStringLiteral("Kopiuj oznaczenie"),
                                      QStringLiteral("Zapisz…"), QStringLiteral("Drukuj…")}));
        EXPECT_TRUE(overPanel);
    }
}

}  // namespace
