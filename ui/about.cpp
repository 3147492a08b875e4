// Being written: an empty body keeps the tree linking until it lands.
#include "ui/about.h"

#include <QCloseEvent>

#include "ui/form1.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent) : QWidget(parent) {}
void TForm2::FormCreate(QObject*) {}
void TForm2::BitBtn1Click(QObject*) {}
void TForm2::closeEvent(QCloseEvent* event) { QWidget::closeEvent(event); }
void TForm1::Oprogramie1Click(QObject*) {}
