#include <QApplication>

#include "ui/form1.h"
#include "ui/toolkit/app_font.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    UseApplicationStyle();
    TForm1 window;
    window.show();
    return app.exec();
}
