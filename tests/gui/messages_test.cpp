/*
 * Checks the text, look and position of the error boxes that ShowError opens over the main window.
 * The tests put the window's frame at a known point, open a box while a ModalBoxWatcher is alive,
 * and compare the SeenBox it recorded. The two axes are judged separately: a box sits 50 pixels
 * right of and below the frame's corner, and an axis that would come out negative takes the
 * centred coordinate instead.
 */
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QString>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include "gui/gui_support.h"
#include "ui/window_routines.h"

namespace {

// The main window shown with its frame's top-left at `where`.
void PlaceMainWindow(TForm1& window, QPoint where) {
    window.show();
    // The position is that of the frame, not of the client area, and the window system may apply
    // it late, hence the wait before the assertion.
    window.windowHandle()->setFramePosition(where);
    (void)QTest::qWaitFor([&] { return window.frameGeometry().topLeft() == where; }, 2000);
    ASSERT_EQ(window.frameGeometry().topLeft(), where);
}

SeenBox ShowErrorAndWatch(std::uint8_t kind) {
    ModalBoxWatcher watcher;
    ShowError(kind);
    EXPECT_EQ(watcher.Boxes().size(), 1u);
    // With no box recorded, an empty SeenBox is returned, because front() on an empty list is
    // undefined.
    return watcher.Boxes().empty() ? SeenBox{} : watcher.Boxes().front();
}

// Where the default placement puts a box along an axis: centred on the screen.
int CentredX(const TForm1& window, const SeenBox& box) {
    const QRect screen = window.screen()->geometry();
    // The screen's own origin is added for screens that do not start at 0. The division drops a
    // half pixel: a box 301 wide on a screen of 800 starts at 249.
    return screen.x() + (screen.width() - box.frameSize.width()) / 2;
}
int CentredY(const TForm1& window, const SeenBox& box) {
    const QRect screen = window.screen()->geometry();
    return screen.y() + (screen.height() - box.frameSize.height()) / 2;
}

TEST(ShowError, EachKindShowsItsMessageInAModalErrorBoxWithOneOkButton) {
    struct Case {
        std::uint8_t kind;
        const char* text;
    };
    const Case cases[] = {
        {1, "Brak wartosci lub błędna wartosc"},
        {2, "Dla wymiarów nominalnych < 0,5 odchyłki graniczne są oznaczane indywidualnie"},
        {3, "Brak wartosci"},
    };
    WindowUnderTest w;
    PlaceMainWindow(*w, QPoint(120, 90));
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const SeenBox box = ShowErrorAndWatch(c.kind);
        EXPECT_EQ(box.text, QString::fromUtf8(c.text));
        EXPECT_EQ(box.title, QStringLiteral("Error"));
        EXPECT_EQ(box.icon, QMessageBox::Critical);
        EXPECT_EQ(box.buttonCount, 1);
        // The frame's corner (120, 90) plus 50 on each axis.
        EXPECT_EQ(box.framePosition, QPoint(170, 140));
    }
    // The box is gone and the main window takes input again.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(ShowError, BoxFollowsTheMainWindowWhereverItIs) {
    WindowUnderTest w;
    // The last two points reach the limit: -50 + 50 is 0, which is not negative and so still
    // follows the window.
    for (QPoint where : {QPoint(0, 0), QPoint(300, 20), QPoint(-30, -50), QPoint(-50, 5)}) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(where.x()).arg(where.y()).toStdString());
        PlaceMainWindow(*w, where);
        const SeenBox box = ShowErrorAndWatch(3);
        EXPECT_EQ(box.framePosition, where + QPoint(50, 50));
    }
}

TEST(ShowError, AnAxisThatWouldBeNegativeKeepsTheCentredPlacement) {
    WindowUnderTest w;
    {
        SCOPED_TRACE("left of the screen");
        PlaceMainWindow(*w, QPoint(-80, 40));
        const SeenBox box = ShowErrorAndWatch(1);
        ASSERT_GT(box.frameSize.width(), 0);
        // Across, -80 + 50 is -30, so x is centred; down, 40 + 50 gives 90 as usual.
        EXPECT_EQ(box.framePosition, QPoint(CentredX(*w, box), 90));
    }
    {
        SCOPED_TRACE("above the screen");
        // -51 + 50 is -1, the first value that counts as negative.
        PlaceMainWindow(*w, QPoint(40, -51));
        const SeenBox box = ShowErrorAndWatch(2);
        EXPECT_EQ(box.framePosition, QPoint(90, CentredY(*w, box)));
    }
    {
        SCOPED_TRACE("both");
        PlaceMainWindow(*w, QPoint(-200, -120));
        const SeenBox box = ShowErrorAndWatch(3);
        EXPECT_EQ(box.framePosition, QPoint(CentredX(*w, box), CentredY(*w, box)));
    }
}

TEST(ShowError, UnknownKindShowsNothing) {
    WindowUnderTest w;
    ModalBoxWatcher watcher;
    // 0 and 4 are the neighbours of the valid kinds 1 to 3.
    ShowError(0);
    ShowError(4);
    QApplication::processEvents();
    EXPECT_TRUE(watcher.Boxes().empty());
}

}  // namespace
