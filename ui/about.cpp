// Being written.
#include "ui/about.h"

#include <QCloseEvent>

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent) : QWidget(parent) {}
void TForm2::closeEvent(QCloseEvent* event) { QWidget::closeEvent(event); }
