#include "ui/toolkit/error_boundary.h"

#include <QApplication>
#include <QMessageBox>

#include "ui/access/keyboard.h"

// The caption is the application's title, which is the executable's name unless
// the program names itself otherwise, as a default error box is captioned.
void ShowDefaultErrorBox(const QString& message) {
    const FocusReturn focusBack;
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(),
                    message + QLatin1Char('.'), QMessageBox::Ok, QApplication::activeWindow());
    // The main window stays on top of ordinary windows; the box must not hide behind it.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}
