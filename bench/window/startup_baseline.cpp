// The yardstick for start-up time and memory: an empty main window of the same
// style, font and outer size as the program's, with no menu bar and nothing in it.
#include <QApplication>
#include <QMainWindow>

#include "ui/toolkit/app_font.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    UseApplicationStyle();
    QMainWindow window;
    window.setFont(AppFont(8));
    window.setCentralWidget(new QWidget);
    window.setFixedSize(293, 375);  // the program's window with its menu bar
    window.show();
    return app.exec();
}
