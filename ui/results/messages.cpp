// The three error messages of a computation, in a modal error box placed
// relative to the main window.
#include <QEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QString>
#include <QTimer>

#include "ui/access/keyboard.h"
#include "ui/form1.h"
#include "ui/window_routines.h"
#include "core/message_texts.h"

namespace {

constexpr int BoxOffset = 50;

QString MessageOf(std::uint8_t kind) {
    const std::string_view text = ErrorMessageText(kind);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// An error box whose frame's top-left sits 50 pixels right of and below the
// owner's frame. An axis on which that point would be negative is centred on
// the screen instead.
//
// The place is given before the box is first shown, while it has no native
// window: Qt then asks the window manager to put the frame's corner there
// (north-west gravity), so the box appears where it belongs and never moves.
// A box placed after it is made would have its client put there, and the
// window manager would move it by its frame once it had framed it.
class PlacedErrorBox : public QMessageBox {
public:
    PlacedErrorBox(const QString& text, QWidget* owner)
        : QMessageBox(QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok, owner),
          wanted_(owner != nullptr ? owner->frameGeometry().topLeft() + QPoint(BoxOffset, BoxOffset)
                                   : QPoint(-1, -1)) {
        // The size the box will have, for an axis to centre.
        adjustSize();
        move(Target(size()));
    }

protected:
    bool event(QEvent* e) override {
        const bool handled = QMessageBox::event(e);
        if (e->type() == QEvent::Show) ScheduleChecks();
        return handled;
    }

private:
    QPoint Target(QSize frame) const {
        const QWidget* owner = parentWidget();
        const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
        const QRect area = screen != nullptr ? screen->geometry() : QRect();
        const int x = wanted_.x() >= 0 ? wanted_.x() : area.x() + (area.width() - frame.width()) / 2;
        const int y = wanted_.y() >= 0 ? wanted_.y() : area.y() + (area.height() - frame.height()) / 2;
        return {x, y};
    }

    // A window manager that ignores the gravity frames the box and leaves it
    // off its place; no event announces the frame. So the position is checked
    // again a few times shortly after the box appears, and never later: where
    // the user drags the box, it stays.
    void ScheduleChecks() {
        QPointer<PlacedErrorBox> self(this);
        for (int delay : {0, 50, 150, 400}) {
            QTimer::singleShot(delay, this, [self] {
                if (self && self->isVisible()) self->Correct();
            });
        }
    }

    // Shifts the client by the frame's offset from where it belongs: the frame
    // moves with the client, whatever the platform thinks of frame positions.
    void Correct() {
        const QRect frame = frameGeometry();
        const QPoint offset = Target(frame.size()) - frame.topLeft();
        if (offset.isNull() || correctionsLeft_ == 0) return;
        --correctionsLeft_;
        setGeometry(geometry().translated(offset));
    }

    QPoint wanted_;
    int correctionsLeft_ = 8;  // never fight a window manager that insists
};

}  // namespace

void ShowError(std::uint8_t Kind, QWidget* Owner) {
    const QString text = MessageOf(Kind);
    if (text.isEmpty()) return;  // no such message
    ShowErrorText(text, Owner);
}

void ShowErrorText(const QString& Text, QWidget* Owner) {
    // Owned by the window asking (the main window or a dialog), which stays on
    // top: an unowned box could open behind it. Callers that have a window pass
    // it; the main window is the owner only of a box asked for without one.
    const FocusReturn focusBack;
    PlacedErrorBox box(Text, Owner != nullptr ? Owner : Form1);
    box.exec();
}
