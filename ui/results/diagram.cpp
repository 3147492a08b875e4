// Being written: an empty body keeps the tree linking until it lands.
#include <QPainter>

#include "ui/form1.h"

void TForm1::BitBtn1Click(QObject*) {}
void TForm1::FormPaint(QObject*) {}
void TForm1::PaintDiagram(QPainter&) {}
