#include "ui/screen/scrolling.h"

#include <QEvent>
#include <QKeyEvent>
#include <QResizeEvent>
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
        client->installEventFilter(this);
        // A strip the client has just gained (the diagram) is brought into view
        // as soon as the window's new size lets the scroll bar reach it.
        connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { Reveal(); });
        connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { revealTop_ = -1; });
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
    // Keys the focused control leaves unused come here: PageUp and PageDown move
    // a page, the arrows a step (QScrollArea's own), Home and End to either end.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->modifiers() == Qt::NoModifier && (event->key() == Qt::Key_Home || event->key() == Qt::Key_End)) {
            verticalScrollBar()->triggerAction(event->key() == Qt::Key_Home ? QAbstractSlider::SliderToMinimum
                                                                            : QAbstractSlider::SliderToMaximum);
            event->accept();
            return;
        }
        QScrollArea::keyPressEvent(event);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget() && event->type() == QEvent::Resize) {
            const auto* resize = static_cast<QResizeEvent*>(event);
            const int before = resize->oldSize().height();
            if (before > 0 && resize->size().height() > before) {
                revealTop_ = before;
            } else {
                revealTop_ = -1;
            }
            QTimer::singleShot(0, this, [this] { Reveal(); });
        }
        if (watched == watchedWindow_ && event->type() == QEvent::Resize) {
            // A geometry the platform reports late (one from before a change of
            // screen) is not the window's: its size is the fixed one fitted last.
            QPointer<ClientHolder> self(this);
            QTimer::singleShot(0, this, [self] {
                if (!self || !self->watchedWindow_) return;
                QWidget& window = *self->watchedWindow_;
                if (window.minimumSize() == window.maximumSize() && window.size() != window.minimumSize()) {
                    window.resize(window.minimumSize());
                    if (window.isVisible()) KeepOnScreen(window);
                }
            });
        }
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
    // The gained strip's top at the top of the view, or as far down as the
    // scroll bar goes when the whole strip fits below that.
    void Reveal() {
        if (revealTop_ < 0) return;
        QScrollBar* bar = verticalScrollBar();
        bar->setValue(std::min(bar->maximum(), revealTop_));
    }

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

    int revealTop_ = -1;  // the client's height before it grew, while that strip is to be shown
    bool watching_ = false;
    // A widget pointer, not a main window's: the window's events reach the
    // filter while its base class is being destroyed.
    QPointer<QWidget> watchedWindow_;
    QPointer<QWindow> followedWindow_;
    QMetaObject::Connection areaConnection_;
};

// Up and Down on a push button move the focus on, as on a plain screen; while
// the window scrolls they scroll it instead, a step each.
class ArrowsScroll : public QObject {
public:
    ArrowsScroll(QScrollArea* holder, QObject* parent) : QObject(parent), holder_(holder) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && holder_ != nullptr) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            QScrollBar* bar = holder_->verticalScrollBar();
            const bool arrow = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
            if (arrow && key->modifiers() == Qt::NoModifier && bar->isVisible()) {
                bar->triggerAction(key->key() == Qt::Key_Up ? QAbstractSlider::SliderSingleStepSub
                                                            : QAbstractSlider::SliderSingleStepAdd);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QScrollArea> holder_;
};

}  // namespace

void LetArrowsScroll(QMainWindow& window, QWidget& control) {
    auto* holder = dynamic_cast<ClientHolder*>(window.centralWidget());
    if (holder != nullptr) control.installEventFilter(new ArrowsScroll(holder, &control));
}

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
