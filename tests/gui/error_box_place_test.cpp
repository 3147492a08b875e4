// The error box is given its place before it is shown: when it is first shown
// its frame's corner is already where it belongs, and it never moves after, so
// a window manager that frames it late cannot make it jump under the pointer.
#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTest>
#include <QWindow>
#include <vector>

#include <gtest/gtest.h>

#include "gui/gui_support.h"
#include "ui/window_routines.h"

namespace {

// Every position the box has had from its first Show event on: at the Show
// event and at each move after it.
class BoxPlaces : public QObject {
public:
    BoxPlaces() { qApp->installEventFilter(this); }
    ~BoxPlaces() override { qApp->removeEventFilter(this); }
    std::vector<QPoint> places;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box != nullptr && (event->type() == QEvent::Show || (event->type() == QEvent::Move && shown_))) {
            shown_ = true;
            places.push_back(box->pos());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool shown_ = false;
};

TEST(ErrorBoxPlace, IsInPlaceWhenFirstShownAndNeverMoves) {
    for (const QPoint where : {QPoint(120, 90), QPoint(0, 0), QPoint(300, 20)}) {
        SCOPED_TRACE(testing::Message() << where.x() << "," << where.y());
        WindowUnderTest w;
        w->show();
        w->windowHandle()->setFramePosition(where);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->frameGeometry().topLeft() == where; }, 2000));
        BoxPlaces places;
        // The box stays open a while, for the checks made after it appears.
        ModalBoxWatcher watcher([] { QTest::qWait(500); });
        ShowError(1);
        ASSERT_EQ(watcher.Boxes().size(), 1u);
        ASSERT_FALSE(places.places.empty());
        EXPECT_EQ(places.places.front(), where + QPoint(50, 50)) << "moved there after it was shown";
        for (const QPoint& p : places.places) EXPECT_EQ(p, places.places.front()) << p.x() << "," << p.y();
    }
}

}  // namespace
