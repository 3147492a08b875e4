#pragma once
// Looking at what the window shows: pixels of a colour in a picture of it,
// and a context menu opened as a right click opens it.
#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QRect>
#include <QTimer>
#include <functional>

#include <gtest/gtest.h>

// The pixels of exactly that colour within the area.
inline int CountColour(const QImage& image, const QRect& area, QRgb colour) {
    int count = 0;
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            if (image.pixel(x, y) == colour) ++count;
    return count;
}

// Opens the context menu of `widget` at `at` and hands the menu to `use`
// while it is open; the menu and its items exist only meanwhile.
inline void WithContextMenu(QWidget* widget, QPoint at, const std::function<void(QMenu*)>& use) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        seen = true;
        use(menu);
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    EXPECT_TRUE(seen);
}
