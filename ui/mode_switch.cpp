// The tab change: every mode shares the same input controls, so choosing a tab
// rearranges them and refills the lists for the new mode.
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <cstdint>

#include "ui/form1.h"
#include "ui/interfejsy.h"
#include "ui/window_routines.h"

void TForm1::ZmianaInterfejsu(QObject*) {
    Panel.ClearResults();
    const int mode = PageControl1->currentIndex();
    ArrangeControls(*this, static_cast<std::uint8_t>(mode));
    ComboBox1->clear();
    ComboBox2->clear();
    ComboBox3->clear();
    ComboBox4->clear();
    switch (mode) {
        case 0:
            RadioButton1Click(this);
            CheckBox1Click(this);
            break;
        case 1:
            RadioButton1Click(this);
            if (RadioButton1->isChecked()) {
                ComboBox1Change(this);
            } else {
                ComboBox2Change(this);
            }
            break;
        case 2:
            // The arbitrary fit always offers the full lists, whatever the filters say.
            FillDeviationList(*this, 1, 0, 0);
            FillDeviationList(*this, 0, 0, 0);
            FillGradeList(*this, 1, 0, 0, ComboBox1->currentText().toStdString());
            FillGradeList(*this, 0, 0, 0, ComboBox3->currentText().toStdString());
            break;
        case 3:
            FillGeneralClassList(*this);
            break;
        default:
            break;
    }
    Button1->setEnabled(true);
}
