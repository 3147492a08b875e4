// Being written: an empty body keeps the tree linking until it lands.
#include "ui/form1.h"

void TForm1::RadioButton1Click(QObject*) {}
void TForm1::CheckBox1Click(QObject*) {}
void TForm1::ComboBox1Change(QObject*) {}
void TForm1::ComboBox2Change(QObject*) {}
void TForm1::ComboBox3Change(QObject*) {}
void TForm1::Edit1Change(QObject*) {}
