#include "ui/form1.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {}

void ClientArea::paintEvent(QPaintEvent*) {}
