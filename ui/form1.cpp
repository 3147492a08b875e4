// Being written: an empty body keeps the tree linking until it lands.
#include "ui/form1.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) { Form1 = this; }
void TForm1::FormCreate(QObject*) {}
void TForm1::SetClientHeight(int) {}
int TForm1::ClientHeight() const { return 0; }
int TForm1::ClientWidth() const { return 0; }
void ClientArea::paintEvent(QPaintEvent*) {}
