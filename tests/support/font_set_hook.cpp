// Preloaded into the real window program: once the main window is up, says how
// many font families Qt knows and grabs the window, then does what
// PASMIR_FONT_SET_ACTION names and says the families again:
//   digits    types "12,5" into the nominal size, as a user would
//   foreign   types U+2200 (a character neither window font has) there, and
//             says which families the line is drawn from
//   dialog    makes a dialog of the window (and removes it), then grabs the
//             window again
//   lone      makes a dialog without a parent and polishes it, as showing it
//             does before it takes its size
// Lines on standard output:
//   start-families N
//   after-families N
//   drawn-from FAMILY       (foreign: one line per run of glyphs)
// The grabs go to PASMIR_FONT_SET_DIR/start.png and after.png. Then it quits.
// The program itself knows nothing of this.
#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRawFont>
#include <QTextLayout>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

QWidget* FindMainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->findChild<QLineEdit*>(QStringLiteral("Edit1")) != nullptr) return widget;
    }
    return nullptr;
}

void Say(const char* what, long long count) { std::printf("%s %lld\n", what, count); }

QString Grab(QWidget* window, const char* name) {
    QApplication::processEvents();
    const QString path = QString::fromLocal8Bit(std::getenv("PASMIR_FONT_SET_DIR")) + "/" + name;
    window->grab().save(path);
    return path;
}

void Type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        QApplication::sendEvent(edit, &press);
    }
}

void Run() {
    QWidget* window = FindMainWindow();
    if (window == nullptr) {
        QCoreApplication::exit(3);
        return;
    }
    auto* edit = window->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    Say("start-families", QFontDatabase::families().size());
    Grab(window, "start.png");
    const QByteArray action = qgetenv("PASMIR_FONT_SET_ACTION");
    if (action == "digits") {
        edit->clear();
        Type(edit, QStringLiteral("12,5"));
    } else if (action == "foreign") {
        edit->clear();
        const QString text = QString(QChar(0x2200));
        Type(edit, text);
        QTextLayout layout(edit->text(), edit->font());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun& run : layout.glyphRuns()) {
            std::printf("drawn-from %s\n", run.rawFont().familyName().toUtf8().constData());
        }
    } else if (action == "dialog") {
        delete new QDialog(window);
    } else if (action == "lone") {
        QDialog lone;
        lone.ensurePolished();
    }
    Say("after-families", QFontDatabase::families().size());
    Grab(window, "after.png");
    std::fflush(stdout);
    QCoreApplication::quit();
}

class FontSetHook : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!started_ && event->type() == QEvent::Expose && watched->isWindowType()) {
            started_ = true;
            QTimer::singleShot(300, QCoreApplication::instance(), Run);
        }
        return false;
    }

private:
    bool started_ = false;
};

void Install() { QCoreApplication::instance()->installEventFilter(new FontSetHook); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
