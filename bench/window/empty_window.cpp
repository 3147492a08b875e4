// The yardsticks for start-up time and memory, with nothing of this project
// behind them (no font of its own, none of its libraries): a Qt main window of
// the program's style and outer size with nothing in it at all (no central
// widget), what any Qt program of this look costs before it does anything;
// and, given "label", the same window showing one line of text, which adds
// what Qt pays to load fonts and draw the first text.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStyleFactory>
#include <cstring>

int main(int argc, char** argv) {
    const bool withLabel = argc > 1 && std::strcmp(argv[1], "label") == 0;
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    QMainWindow window;
    if (withLabel) window.setCentralWidget(new QLabel(QStringLiteral("Wymiar nominalny:")));
    window.setFixedSize(293, 375);  // the program's window with its menu bar
    window.show();
    return app.exec();
}
