// The yardstick for start-up time and memory: a Qt main window of the program's
// style and outer size with nothing in it and nothing of this project behind
// it (no font of its own, none of its libraries): what any Qt program of this
// look costs before it does anything.
#include <QApplication>
#include <QMainWindow>
#include <QStyleFactory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    QMainWindow window;
    window.setCentralWidget(new QWidget);
    window.setFixedSize(293, 375);  // the program's window with its menu bar
    window.show();
    return app.exec();
}
