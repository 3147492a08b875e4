// The yardstick for start-up time and memory: an empty main window of the same
// style and font as the program, and nothing else.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

#include "ui/toolkit/app_font.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    UseApplicationStyle();
    QMainWindow window;
    window.setFont(AppFont(8));
    window.menuBar()->addAction(QStringLiteral("O programie"));
    window.setCentralWidget(new QWidget);
    window.setFixedSize(293, 375);
    window.show();
    return app.exec();
}
