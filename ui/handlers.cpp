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

int Mode(const TForm1& w) { return w.PageControl1->currentIndex(); }

// An enabled compute button tells the user that a choice changed since the last
// computation.
void EnableCompute(TForm1& w) { w.Button1->setEnabled(true); }

// The result no longer matches the choices: the diagram drops its zones at once;
// the result panel keeps its texts.
void MarkStale(TForm1& w) {
    w.Diagram.Figures.ValueFound = false;
    w.FormPaint(&w);
}

void RefillLettersAndGrades(TForm1& w) {
    const std::uint8_t hole = Flag(w.RadioButton1->isChecked());
    const std::uint8_t normal = Flag(w.CheckBox1->isChecked());
    const std::uint8_t preferred = Flag(w.CheckBox2->isChecked());
    FillDeviationList(w, hole, normal, preferred);
    FillGradeList(w, hole, normal, preferred, w.ComboBox1->currentText().toStdString());
}

// The basic fields of the chosen system, then the mating fields of the first one
// through the handler of the basic-field list.
void RefillFitLists(TForm1& w) {
    FillBaseFieldList(w, Flag(w.RadioButton1->isChecked()), Flag(w.CheckBox2->isChecked()));
    if (w.RadioButton1->isChecked()) w.ComboBox1Change(&w);
    if (w.RadioButton2->isChecked()) w.ComboBox2Change(&w);
}

}  // namespace

void TForm1::RadioButton1Click(QObject*) {
    EnableCompute(*this);
    if (Mode(*this) == 0) RefillLettersAndGrades(*this);
    if (Mode(*this) == 1) RefillFitLists(*this);
    Panel.ClearResults();
    MarkStale(*this);
}

void TForm1::CheckBox1Click(QObject*) {
    EnableCompute(*this);
    if (Mode(*this) == 0) {
        // "Tylko uprzywilejowane" refines "Tylko normalne"; a disabled box keeps
        // its check mark for when it is offered again.
        CheckBox2->setEnabled(CheckBox1->isChecked());
        RefillLettersAndGrades(*this);
        return;
    }
    if (Mode(*this) == 1) RefillFitLists(*this);
}

void TForm1::ComboBox1Change(QObject*) {
    EnableCompute(*this);
    if (Mode(*this) == 0 && (CheckBox1->isChecked() || CheckBox2->isChecked())) {
        FillGradeList(*this, Flag(RadioButton1->isChecked()), Flag(CheckBox1->isChecked()),
                      Flag(CheckBox2->isChecked()), ComboBox1->currentText().toStdString());
    }
    if (Mode(*this) == 1 && RadioButton1->isChecked()) FillMatingFieldList(*this, 1, Flag(CheckBox2->isChecked()));
    MarkStale(*this);
}

void TForm1::ComboBox2Change(QObject*) {
    EnableCompute(*this);
    if (Mode(*this) == 1 && RadioButton2->isChecked()) FillMatingFieldList(*this, 0, Flag(CheckBox2->isChecked()));
    MarkStale(*this);
}

void TForm1::ComboBox3Change(QObject*) {
    EnableCompute(*this);
    MarkStale(*this);
}

void TForm1::Edit1Change(QObject*) {
    EnableCompute(*this);
    MarkStale(*this);
}
