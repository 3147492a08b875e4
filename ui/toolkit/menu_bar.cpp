#include "ui/toolkit/menu_bar.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleFactory>

#include "ui/toolkit/deferred_style_icon.h"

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
