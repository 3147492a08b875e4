#include "ui/screen/scrolling.h"

#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <limits>

namespace {

class ClientHolder : public QScrollArea {
public:
    explicit ClientHolder(QWidget* client) {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(false);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The controls take the focus, not the area around them; a control that
        // takes it is scrolled into view.
        setFocusPolicy(Qt::NoFocus);
        setWidget(client);
    }

    QSize wanted;  // the menu bar and the whole client, as the window would be on a large screen

    void Fit(QWidget& window) {
        const int limit = HeightLimit(window);
        const bool scrolls = wanted.height() > limit;
        setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        const QSize size = scrolls ? QSize(wanted.width() + ScrollBarWidth(), limit) : wanted;
        if (window.minimumSize() != size || window.maximumSize() != size) window.setFixedSize(size);
        if (window.isVisible()) KeepOnScreen(window);
    }

    // Follows the window's showing and its screen, once the window has a native one.
    void Watch(QWidget& window) {
        if (watching_) return;
        watching_ = true;
        window.installEventFilter(this);
        watchedWindow_ = &window;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == watchedWindow_ && event->type() == QEvent::Show) {
            FollowScreen();
            // A window manager frames a new window some time after it is mapped;
            // no event announces the frame, so the fit is checked a few times.
            QPointer<ClientHolder> self(this);
            for (int delay : {0, 100, 400}) {
                QTimer::singleShot(delay, this, [self] {
                    if (self && self->watchedWindow_) self->Fit(*self->watchedWindow_);
                });
            }
        }
        return QScrollArea::eventFilter(watched, event);
    }

private:
    int ScrollBarWidth() const {
        return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    }

    // What the free area leaves for the window inside its frame.
    static int HeightLimit(const QWidget& window) {
        const QScreen* screen = window.screen();
        if (screen == nullptr) return std::numeric_limits<int>::max();
        const int frame = window.frameGeometry().height() - window.height();
        return std::max(1, screen->availableGeometry().height() - std::max(0, frame));
    }

    void FollowScreen() {
        QWindow* handle = watchedWindow_ != nullptr ? watchedWindow_->windowHandle() : nullptr;
        if (handle == nullptr || followedWindow_ == handle) return;
        followedWindow_ = handle;
        connect(handle, &QWindow::screenChanged, this, [this](QScreen* screen) {
            FollowAvailableArea(screen);
            if (watchedWindow_) Fit(*watchedWindow_);
        });
        FollowAvailableArea(handle->screen());
    }

    void FollowAvailableArea(QScreen* screen) {
        disconnect(areaConnection_);
        if (screen == nullptr) return;
        areaConnection_ = connect(screen, &QScreen::availableGeometryChanged, this, [this] {
            if (watchedWindow_) Fit(*watchedWindow_);
        });
    }

    bool watching_ = false;
    // A widget pointer, not a main window's: the window's events reach the
    // filter while its base class is being destroyed.
    QPointer<QWidget> watchedWindow_;
    QPointer<QWindow> followedWindow_;
    QMetaObject::Connection areaConnection_;
};

}  // namespace

QWidget* ScrollingHolder(QWidget* client) { return new ClientHolder(client); }

void FitToScreen(QMainWindow& window, QSize wanted) {
    auto* holder = dynamic_cast<ClientHolder*>(window.centralWidget());
    if (holder == nullptr) {
        window.setFixedSize(wanted);
        return;
    }
    holder->wanted = wanted;
    holder->Watch(window);
    holder->Fit(window);
}

void KeepOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    const QRect frame = window.frameGeometry();
    if (frame.bottom() <= area.bottom()) return;
    const int top = std::max(area.top(), area.bottom() + 1 - frame.height());
    if (top < frame.top()) window.move(frame.left(), top);
}
