#include "ui/toolkit/error_boundary.h"

#include <QApplication>
#include <QMessageBox>

// The platform's default error box carries the application's title as caption.
void ShowDefaultErrorBox(const QString& message) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Pasmir"), message + QLatin1Char('.'),
                    QMessageBox::Ok);
    box.exec();
}
