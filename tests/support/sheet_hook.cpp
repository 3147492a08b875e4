// Preloaded into the real window program: once the main window is up, computes
// the fit 50 H7/g6 as a user would and chooses "Zapisz…" and then "Drukuj…" in
// the result panel's context menu. What the program shows in answer is
// answered in turn and written to standard output, one line each:
//   box: TEXT              an error box (its OK button is clicked, or it is closed)
//   save dialog: TITLE     the file dialog, given PASMIR_HOOK_SAVE_AS as the name
//   print dialog: TITLE    the print dialog (cancelled)
//   at start: LIBRARIES    what of Qt's SVG and print support and of the
//   at end: LIBRARIES      window's sheet module is loaded (or "none")
// then quits. The program itself knows nothing of this.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

QWidget* FindMainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->findChild<QLineEdit*>(QStringLiteral("Edit1")) != nullptr) return widget;
    }
    return nullptr;
}

void Say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// The libraries only saving and printing need, as far as they are mapped.
QString SheetLibraries() {
    std::ifstream maps("/proc/self/maps");
    QStringList found;
    for (std::string line; std::getline(maps, line);) {
        for (const char* name : {"libQt6PrintSupport", "libQt6Svg", "pasmir-window-sheet.so"}) {
            if (line.find(name) != std::string::npos && !found.contains(QLatin1String(name))) {
                found << QLatin1String(name);
            }
        }
    }
    found.sort();
    return found.isEmpty() ? QStringLiteral("none") : found.join(QLatin1Char(' '));
}

void Choose(QComboBox* combo, const QString& text) {
    const int index = combo->findText(text);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Answers whatever modal window the program has opened, until none is left.
void AnswerModal() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        Say(QStringLiteral("box: ") + box->text());
        if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
            ok->click();
        } else {
            box->reject();
        }
    } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
        Say(QStringLiteral("save dialog: ") + files->windowTitle());
        // Typed into the name box, as the user does.
        const QFileInfo saveAs(QString::fromLocal8Bit(std::getenv("PASMIR_HOOK_SAVE_AS")));
        files->setDirectory(saveAs.absolutePath());
        if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->setText(saveAs.fileName());
        QMetaObject::invokeMethod(files, "accept");
    } else if (modal->inherits("QPrintDialog")) {
        Say(QStringLiteral("print dialog: ") + modal->windowTitle());
        qobject_cast<QDialog*>(modal)->reject();
    } else {
        Say(QStringLiteral("other window: ") + QString::fromLatin1(modal->metaObject()->className()));
        modal->close();
    }
    QTimer::singleShot(20, AnswerModal);
}

// Opens the panel's context menu as a right click does and chooses `item`; the
// menu runs its own loop, so the choice is made from a timer inside it.
void ChooseInPanelMenu(QWidget* window, const QString& item) {
    QTimer::singleShot(20, [item] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == item) chosen = action;
        if (chosen == nullptr || !chosen->isEnabled()) {
            Say(QStringLiteral("no enabled item ") + item);
        } else {
            QTimer::singleShot(20, AnswerModal);
            chosen->trigger();
        }
        menu->close();
    });
    auto* panelLabel = window->findChild<QLabel*>(QStringLiteral("Label5"));
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), panelLabel->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(panelLabel, &event);
}

void Run() {
    static int attempts = 0;
    QWidget* window = FindMainWindow();
    if (window == nullptr) {
        if (++attempts > 200) {
            Say(QStringLiteral("no main window"));
            QCoreApplication::exit(3);
            return;
        }
        QTimer::singleShot(50, Run);
        return;
    }
    Say(QStringLiteral("at start: ") + SheetLibraries());
    window->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
    QTest::keyClicks(window->findChild<QLineEdit*>(QStringLiteral("Edit1")), QStringLiteral("50"));
    Choose(window->findChild<QComboBox*>(QStringLiteral("ComboBox1")), QStringLiteral("H7"));
    Choose(window->findChild<QComboBox*>(QStringLiteral("ComboBox2")), QStringLiteral("g6"));
    QTest::mouseClick(window->findChild<QAbstractButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    ChooseInPanelMenu(window, QStringLiteral("Zapisz…"));
    ChooseInPanelMenu(window, QStringLiteral("Drukuj…"));
    Say(QStringLiteral("at end: ") + SheetLibraries());
    QCoreApplication::quit();
}

void Start() {
    QTimer::singleShot(0, Run);
    // A program that stops answering is a failure, not a hang of the test.
    QTimer::singleShot(30000, [] {
        Say(QStringLiteral("timed out"));
        std::fflush(stdout);
        std::_Exit(4);
    });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Start)
