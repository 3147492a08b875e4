// The About window: the program's title and version, who makes it and where to
// turn, and a button that closes it. The main window is disabled while it is open.
#include "ui/about.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include "ui/access/keyboard.h"
#include "ui/form1.h"
#include "ui/sheet/app_font.h"
#include "ui/toolkit/dialog_look.h"
#include "ui/toolkit/error_boundary.h"

TForm2* Form2 = nullptr;

namespace {

constexpr int kClientWidth = 207;
constexpr int kClientHeight = 147;

QLabel* MakeCentredText(QWidget* parent, const QString& text, int top) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(48, top, 96, 17);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

}  // namespace

TForm2::TForm2(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    Form2 = this;
    // A title bar without any button, above every ordinary window.
    UseDialogLook(this, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint,
                  QStringLiteral("O programie"), kClientWidth, kClientHeight);

    BitBtn1 = new QPushButton(QStringLiteral("&Zamknij"), this);
    BitBtn1->setGeometry(64, 112, 75, 25);
    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setGeometry(8, 16, 193, 89);
    StaticText1 = MakeCentredText(Panel1, QStringLiteral("StaticText1"), 16);
    StaticText1->setFont(AppBoldFont(8));
    StaticText2 = MakeCentredText(Panel1, QStringLiteral("Zespół Pasmir"), 40);
    StaticText3 = MakeCentredText(Panel1, QStringLiteral("patrz README"), 64);
    setTabOrder(BitBtn1, Panel1);
    setObjectName(QStringLiteral("Form2"));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    Panel1->setObjectName(QStringLiteral("Panel1"));
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText2->setObjectName(QStringLiteral("StaticText2"));
    StaticText3->setObjectName(QStringLiteral("StaticText3"));

    InstallEnterClicks(*BitBtn1);
    connect(BitBtn1, &QAbstractButton::clicked, this,
            [this] { Guarded([this] { BitBtn1Click(this); }); });
    // Escape closes the window as it closes any dialog; FormClose covers it.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    connect(this, &QObject::destroyed, [this] {
        if (Form2 == this) Form2 = nullptr;
    });
    // A click on the disabled main window, or its taskbar entry, activates the
    // main window; the window manager may then put it in front of this one.
    if (parent != nullptr) parent->installEventFilter(this);

    Guarded([this] { FormCreate(this); });
}

void TForm2::FormCreate(QObject*) {
    Panel1->setGeometry(4, 8, width() - 6, height() - 48);
    StaticText1->setText(QStringLiteral("Pasmir v 2.0"));
}

// The window that opened this one, which it disabled.
void TForm2::BitBtn1Click(QObject*) {
    if (parentWidget() != nullptr) parentWidget()->setEnabled(true);
    close();
}

// FormClose. Every way of closing comes here, not only the button, so the main
// window is enabled again whichever way the user took; Qt destroys the window
// once the closing has finished.
void TForm2::closeEvent(QCloseEvent* event) {
    if (parentWidget() != nullptr) parentWidget()->setEnabled(true);
    event->accept();
}

// A window manager may minimise the About window from its title bar whatever
// buttons it asks for (openbox does); the disabled main window would then
// ignore every click until a taskbar activated it. While the main window is
// shown, the About window comes back at once; minimised together with the main
// window, it comes back with it.
void TForm2::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isMinimized()) return;
    const QWidget* main = parentWidget();
    if (main != nullptr && main->isVisible() && !main->isMinimized()) {
        QTimer::singleShot(0, this, &TForm2::ComeToFront);
    }
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::WindowActivate) {
        // After the activation has finished: activating another window from
        // inside it would be undone by its own end.
        QTimer::singleShot(0, this, &TForm2::ComeToFront);
    }
    return QWidget::eventFilter(watched, event);
}

void TForm2::ComeToFront() {
    if (!isVisible()) return;  // closed, waiting to be destroyed; a minimised window counts as visible
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void TForm1::Oprogramie1Click(QObject*) {
    // Owned by the main window, so that the window manager keeps it in front of
    // the main window rather than of Qt's hidden leader window.
    auto* about = new TForm2(this);
    // Client area over client area: the frame of a window that is not shown yet
    // is unknown, and both frames are alike.
    QRect place(QPoint(0, 0), about->size());
    place.moveCenter(geometry().center());
    about->setGeometry(place);
    ReturnFocusWhenDestroyed(*about);
    about->show();
    about->activateWindow();
    setEnabled(false);
    // Disabling a window disables the windows it owns as well.
    about->setEnabled(true);
}
