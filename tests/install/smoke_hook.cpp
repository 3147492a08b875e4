// Loaded into the installed program with LD_PRELOAD: once the main window is up,
// computes the hole H7 at 50 mm the way a user would, prints the hole column
// and quits. The program itself knows nothing of this.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

QWidget* FindMainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->findChild<QLineEdit*>(QStringLiteral("Edit1")) != nullptr) return widget;
    }
    return nullptr;
}

void Choose(QComboBox* combo, const QString& text) {
    int index = combo->findText(text);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

void RunOnce() {
    static int attempts = 0;
    QWidget* window = FindMainWindow();
    if (window == nullptr) {
        if (++attempts > 200) {
            std::printf("no main window with the expected controls\n");
            std::fflush(stdout);
            QCoreApplication::exit(3);
            return;
        }
        QTimer::singleShot(50, RunOnce);
        return;
    }
    auto* edit = window->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    QTest::keyClicks(edit, QStringLiteral("50"));
    Choose(window->findChild<QComboBox*>(QStringLiteral("ComboBox1")), QStringLiteral("H"));
    Choose(window->findChild<QComboBox*>(QStringLiteral("ComboBox2")), QStringLiteral("7"));
    QTest::mouseClick(window->findChild<QAbstractButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    for (int i = 1; i <= 6; ++i) {
        auto* label = window->findChild<QLabel*>(QStringLiteral("Label%1").arg(i));
        std::printf("Label%d=%s\n", i, label != nullptr ? label->text().toUtf8().constData() : "(missing)");
    }
    std::fflush(stdout);
    QCoreApplication::quit();
}

void Start() { QTimer::singleShot(0, RunOnce); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Start)
