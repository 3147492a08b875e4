#include "ui/toolkit/error_boundary.h"

#include <QApplication>
#include <QMessageBox>

// The caption is the application's title, which is the executable's name unless
// the program names itself otherwise, as in the platform's own error box.
void ShowDefaultErrorBox(const QString& message) {
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(),
                    message + QLatin1Char('.'), QMessageBox::Ok, QApplication::activeWindow());
    // The main window stays on top of ordinary windows; the box must not hide behind it.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}
