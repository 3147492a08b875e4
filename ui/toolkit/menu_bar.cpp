#include "ui/toolkit/menu_bar.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleFactory>

#include "ui/copy_results.h"
#include "ui/form1.h"
#include "ui/sheet_actions.h"
#include "ui/toolkit/deferred_style_icon.h"
#include "ui/toolkit/error_boundary.h"

namespace {

// The application's style, but the overflow button's icon is the deferred one.
class DeferredOverflowIconStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
        if (which == SP_ToolBarHorizontalExtensionButton) return DeferredStyleIcon(which);
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

// The menu bar asks the application's style for the icon while it is being
// made, so that style stands in for the time of the call and the named style
// comes back after it. Without a name the style cannot be made again and the
// bar is made under it as it is.
QMenuBar* MenuBarWithDeferredOverflowIcon(QMainWindow* window) {
    const QString styleName = QApplication::style()->name();
    if (styleName.isEmpty()) return window->menuBar();
    QApplication::setStyle(new DeferredOverflowIconStyle(styleName));
    QMenuBar* bar = window->menuBar();
    QApplication::setStyle(QStyleFactory::create(styleName));
    return bar;
}

}  // namespace

QMenuBar* CreateMenuBar(QMainWindow* window) {
    // The bar lives in the window, never in a desktop's global menu: without
    // the attribute a new bar first asks the session bus for one.
    const bool inWindowBefore = QCoreApplication::testAttribute(Qt::AA_DontUseNativeMenuBar);
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar, true);
    QMenuBar* bar = MenuBarWithDeferredOverflowIcon(window);
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar, inWindowBefore);
    return bar;
}

void AddResultsMenu(TForm1& window) {
    // Beside "Dobór pasowania", before the assembly's dialogs.
    auto* menu = new QMenu(QStringLiteral("Wyniki"), window.MainMenu1);
    window.MainMenu1->insertMenu(window.Narzedzia1 != nullptr ? window.Narzedzia1->menuAction() : nullptr, menu);
    menu->setObjectName(QStringLiteral("WynikiMenu"));
    struct Item {
        const char* text;
        QKeySequence keys;
        void (*action)(TForm1&);
    };
    const Item items[] = {{"Kopiuj wyniki", QKeySequence::Copy, [](TForm1& w) { CopyResults(w); }},
                          {"Kopiuj oznaczenie", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
                           [](TForm1& w) { CopyCallout(w); }},
                          {"Zapisz…", QKeySequence::Save, [](TForm1& w) { SaveSheet(w); }},
                          {"Drukuj…", QKeySequence::Print, [](TForm1& w) { PrintSheetOfWindow(w); }}};
    TForm1* target = &window;
    for (const Item& item : items) {
        QAction* action = menu->addAction(QString::fromUtf8(item.text));
        action->setShortcut(item.keys);
        // Shown beside the item, but only the open menu answers it: the
        // window's own shortcut of the same key would make both ambiguous.
        action->setShortcutContext(Qt::WidgetShortcut);
        QObject::connect(action, &QAction::triggered, menu, [act = item.action, target] { Guarded([&] { act(*target); }); });
    }
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, target] {
        const bool results = target->Panel.ShowsResults();
        for (QAction* action : menu->actions()) action->setEnabled(results);
    });
}
