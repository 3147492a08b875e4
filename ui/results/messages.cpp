// The three error messages of a computation, in a modal error box placed
// relative to the main window.
#include <QEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QString>
#include <QTimer>

#include "ui/form1.h"
#include "ui/proc.h"

namespace {

constexpr int BoxOffset = 50;

QString MessageOf(std::uint8_t kind) {
    switch (kind) {
        case 1: return QStringLiteral("Brak wartosci lub błędna wartosc");
        case 2:
            return QStringLiteral(
                "Dla wymiarów nominalnych < 0,5 odchyłki graniczne są oznaczane indywidualnie");
        case 3: return QStringLiteral("Brak wartosci");
        default: return {};
    }
}

// An error box whose frame's top-left sits 50 pixels right of and below the main
// window's frame. An axis on which that point would be negative is centred on
// the screen instead. Window managers often place a new window only after it is
// mapped, so the position is applied again once the frame is known.
class PlacedErrorBox : public QMessageBox {
public:
    PlacedErrorBox(const QString& text, QWidget* owner)
        : QMessageBox(QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok, owner),
          wanted_(owner != nullptr ? owner->frameGeometry().topLeft() + QPoint(BoxOffset, BoxOffset)
                                   : QPoint(-1, -1)) {}

protected:
    bool event(QEvent* e) override {
        const bool handled = QMessageBox::event(e);
        if (e->type() == QEvent::Show) {
            Place();
            QPointer<PlacedErrorBox> self(this);
            QTimer::singleShot(0, this, [self] {
                if (self) self->Place();
            });
        } else if (e->type() == QEvent::Move && correctionsLeft_ > 0 &&
                   frameGeometry().topLeft() != Target()) {
            // A late placement by the window manager; give up after a few rounds
            // rather than fight it.
            --correctionsLeft_;
            Place();
        }
        return handled;
    }

private:
    QPoint Target() const {
        const QWidget* owner = parentWidget();
        const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
        const QRect area = screen != nullptr ? screen->geometry() : QRect();
        const QSize frame = frameGeometry().size();
        const int x = wanted_.x() >= 0 ? wanted_.x() : area.x() + (area.width() - frame.width()) / 2;
        const int y = wanted_.y() >= 0 ? wanted_.y() : area.y() + (area.height() - frame.height()) / 2;
        return {x, y};
    }

    void Place() { move(Target()); }  // a window's position is that of its frame

    QPoint wanted_;
    int correctionsLeft_ = 3;
};

}  // namespace

void ShowError(std::uint8_t Kind) {
    const QString text = MessageOf(Kind);
    if (text.isEmpty()) return;  // no such message
    // Owned by the main window, which stays on top: an unowned box could open behind it.
    PlacedErrorBox box(text, Form1);
    box.exec();
}
