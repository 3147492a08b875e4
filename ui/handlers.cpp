// The selection handlers: they keep the dependent lists in step with a choice,
// enable the compute button and take stale zones off the diagram. They compute
// nothing themselves.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <cstdint>

#include "ui/form1.h"
#include "ui/window_routines.h"

namespace {

std::uint8_t Flag(bool value) { return value ? 1 : 0; }

int Mode() { return Form1->PageControl1->currentIndex(); }

// An enabled compute button tells the user that a choice changed since the last
// computation.
void EnableCompute() { Form1->Button1->setEnabled(true); }

// The result no longer matches the choices: the diagram drops its zones at once;
// the result panel keeps its texts.
void MarkStale() {
    Form1->Diagram.Figures.ValueFound = false;
    Form1->FormPaint(Form1);
}

void RefillLettersAndGrades() {
    const std::uint8_t hole = Flag(Form1->RadioButton1->isChecked());
    const std::uint8_t normal = Flag(Form1->CheckBox1->isChecked());
    const std::uint8_t preferred = Flag(Form1->CheckBox2->isChecked());
    FillDeviationList(hole, normal, preferred);
    FillGradeList(hole, normal, preferred, Form1->ComboBox1->currentText().toStdString());
}

// The basic fields of the chosen system, then the mating fields of the first one
// through the handler of the basic-field list.
void RefillFitLists() {
    FillBaseFieldList(Flag(Form1->RadioButton1->isChecked()), Flag(Form1->CheckBox2->isChecked()));
    if (Form1->RadioButton1->isChecked()) Form1->ComboBox1Change(Form1);
    if (Form1->RadioButton2->isChecked()) Form1->ComboBox2Change(Form1);
}

}  // namespace

void TForm1::RadioButton1Click(QObject*) {
    EnableCompute();
    if (Mode() == 0) RefillLettersAndGrades();
    if (Mode() == 1) RefillFitLists();
    ClearResults();
    MarkStale();
}

void TForm1::CheckBox1Click(QObject*) {
    EnableCompute();
    if (Mode() == 0) {
        // "Tylko uprzywilejowane" refines "Tylko normalne"; a disabled box keeps
        // its check mark for when it is offered again.
        CheckBox2->setEnabled(CheckBox1->isChecked());
        RefillLettersAndGrades();
        return;
    }
    if (Mode() == 1) RefillFitLists();
}

void TForm1::ComboBox1Change(QObject*) {
    EnableCompute();
    if (Mode() == 0 && (CheckBox1->isChecked() || CheckBox2->isChecked())) {
        FillGradeList(Flag(RadioButton1->isChecked()), Flag(CheckBox1->isChecked()),
                      Flag(CheckBox2->isChecked()), ComboBox1->currentText().toStdString());
    }
    if (Mode() == 1 && RadioButton1->isChecked()) FillMatingFieldList(1, Flag(CheckBox2->isChecked()));
    MarkStale();
}

void TForm1::ComboBox2Change(QObject*) {
    EnableCompute();
    if (Mode() == 1 && RadioButton2->isChecked()) FillMatingFieldList(0, Flag(CheckBox2->isChecked()));
    MarkStale();
}

void TForm1::ComboBox3Change(QObject*) {
    EnableCompute();
    MarkStale();
}

void TForm1::Edit1Change(QObject*) {
    EnableCompute();
    MarkStale();
}
