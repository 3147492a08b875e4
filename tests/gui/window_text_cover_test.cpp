// Every text the main window shows is in both window fonts: the window starts
// with those fonts alone (ui/toolkit/font_configuration.h), and only other
// windows, typed, pasted and dropped text bring in the system's
// (ui/toolkit/font_set_widening.h). A caption or a result of the main window
// with a character neither font has would be drawn from the other window face,
// or as a box, instead of from the fallback it has with the whole set.
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>

#include "gui/compute_fixture.h"
#include "ui/toolkit/font_set_widening.h"

namespace {

QStringList TextsOf(QWidget* window) {
    QStringList texts{window->windowTitle()};
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        texts << widget->toolTip() << widget->accessibleName();
        if (auto* label = qobject_cast<QLabel*>(widget)) texts << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) texts << button->text();
        if (auto* box = qobject_cast<QGroupBox*>(widget)) texts << box->title();
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) texts << edit->text() << edit->placeholderText();
        if (auto* list = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
        }
        if (auto* bar = qobject_cast<QTabBar*>(widget)) {
            for (int i = 0; i < bar->count(); ++i) texts << bar->tabText(i) << bar->tabToolTip(i);
        }
        for (QAction* action : widget->actions()) texts << action->text() << action->toolTip();
    }
    for (QMenu* menu : window->findChildren<QMenu*>()) {
        for (QAction* action : menu->actions()) texts << action->text();
    }
    return texts;
}

void ExpectCovered(QWidget* window, const std::string& when) {
    for (const QString& text : TextsOf(window)) {
        EXPECT_TRUE(WindowFontsCover(text)) << when << ": \"" << text.toStdString() << "\"";
    }
}

class WindowTextCoverTest : public WindowCase {};

TEST_F(WindowTextCoverTest, EveryPageAndItsResultsAreInBothWindowFonts) {
    ExpectCovered(&W(), "at start");
    for (int page = 0; page < W().PageControl1->count(); ++page) {
        W().PageControl1->setCurrentIndex(page);
        for (const char* size : {"50", "0,5", "3150"}) {
            user::TypeSize(W(), QString::fromLatin1(size));
            if (W().Button1->isEnabled()) user::Compute(W());
            ExpectCovered(&W(), "page " + std::to_string(page) + ", size " + size);
        }
    }
}

}  // namespace
