// The compute command: reads the typed size and the chosen fields, asks the
// engine for their values, fills the result panel and redraws the diagram.
//
// Errors of the platform (a missing or broken data file, a missing record, a
// grade text that is not a whole number) are deliberately not caught here: they
// end the command where they arise, so the button stays enabled and nothing is
// repainted, and the window's error boundary reports them.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <cstdint>
#include <string>

#include "engine/calc_state.h"
#include "engine/proc.h"
#include "engine/zamiana.h"
#include "ui/designation.h"
#include "ui/form1.h"
#include "ui/proc.h"

namespace {

std::string TextOf(const QComboBox* list) { return list->currentText().toStdString(); }

struct FitChoice {
    std::string HoleLetter;
    std::uint8_t HoleGrade = 0;
    std::string ShaftLetter;
    std::uint8_t ShaftGrade = 0;
};

void ComputeSingleField() {
    if (Form1->RadioButton1->isChecked()) State.HoleChosen = 1;
    if (Form1->RadioButton2->isChecked()) State.HoleChosen = 0;
    // The side not asked for must not widen the diagram's scale.
    if (State.HoleChosen == 1) {
        State.ShaftUpper = 0.0;
        State.ShaftLower = 0.0;
    } else {
        State.HoleUpper = 0.0;
        State.HoleLower = 0.0;
    }
    if (!IsSizeInRange(State.NominalSize)) {
        ShowError(1);
        return;
    }
    State.ChosenGrade = GradeFromText(TextOf(Form1->ComboBox2));
    FindDeviations(State.HoleChosen, TextOf(Form1->ComboBox1), State.ChosenGrade, State.NominalSize);
    Form1->Label1->setText(Form1->Edit1->text());
    if (State.ValueFound) {
        State.HoleValid = State.HoleChosen == 1 ? 1 : 0;
        State.ShaftValid = State.HoleChosen == 1 ? 0 : 1;
        ComputeLimits(State.HoleChosen, State.ChosenGrade);
        ShowHoleResult(State.HoleChosen);
        ShowShaftResult(static_cast<std::uint8_t>(1 - State.HoleChosen));
    } else {
        ShowError(1);
        ShowHoleResult(0);
        ShowShaftResult(0);
        State.HoleValid = 0;
        State.ShaftValid = 0;
    }
}

// One side of a fit: shown and marked valid when found, otherwise reported and
// its deviation pair zeroed so that it does not widen the diagram's scale.
void EvaluateFitSide(std::uint8_t hole, const std::string& letter, std::uint8_t grade) {
    FindDeviations(hole, letter, grade, State.NominalSize);
    if (State.ValueFound) {
        ComputeLimits(hole, grade);
        if (hole == 1) {
            ShowHoleResult(1);
            State.HoleValid = 1;
        } else {
            ShowShaftResult(1);
            State.ShaftValid = 1;
        }
        return;
    }
    ShowError(3);
    double& upper = hole == 1 ? State.HoleUpper : State.ShaftUpper;
    double& lower = hole == 1 ? State.HoleLower : State.ShaftLower;
    upper = 0.0;
    lower = 0.0;
}

// Both lookups always run, the hole first; ValueFound ends with the shaft's outcome.
void EvaluateFit(const FitChoice& fit) {
    EvaluateFitSide(1, fit.HoleLetter, fit.HoleGrade);
    EvaluateFitSide(0, fit.ShaftLetter, fit.ShaftGrade);
    if (State.HoleValid == 1 && State.ShaftValid == 1) ShowFitResult();
}

// ComboBox1 always holds the hole field and ComboBox2 the shaft field; the basic
// field of the chosen system has a fixed letter, so only its grade is read.
FitChoice ReadNormalFit() {
    FitChoice fit;
    if (Form1->RadioButton1->isChecked()) {
        fit.HoleLetter = "H";
        fit.HoleGrade = GradeFromText(BasicFieldGradeText(TextOf(Form1->ComboBox1)));
        const FieldDesignation shaft = SplitDesignation(TextOf(Form1->ComboBox2), "js");
        fit.ShaftLetter = shaft.Letter;
        fit.ShaftGrade = GradeFromText(shaft.GradeText);
    }
    if (Form1->RadioButton2->isChecked()) {
        fit.ShaftLetter = "h";
        fit.ShaftGrade = GradeFromText(BasicFieldGradeText(TextOf(Form1->ComboBox2)));
        const FieldDesignation hole = SplitDesignation(TextOf(Form1->ComboBox1), "JS");
        fit.HoleLetter = hole.Letter;
        fit.HoleGrade = GradeFromText(hole.GradeText);
    }
    return fit;
}

FitChoice ReadArbitraryFit() {
    FitChoice fit;
    fit.HoleLetter = TextOf(Form1->ComboBox1);
    fit.HoleGrade = GradeFromText(TextOf(Form1->ComboBox2));
    fit.ShaftLetter = TextOf(Form1->ComboBox3);
    fit.ShaftGrade = GradeFromText(TextOf(Form1->ComboBox4));
    return fit;
}

// Both fit modes: the size is checked before any list text is read, so a
// refused size is reported even when a grade text is not a number.
void ComputeFit(FitChoice (*readChoice)()) {
    State.HoleValid = 0;
    State.ShaftValid = 0;
    if (!IsSizeInRange(State.NominalSize)) {
        ShowError(1);
        return;
    }
    EvaluateFit(readChoice());
}

// A general tolerance applies to both sides alike, so both zones belong to it.
// The flags are cleared first, as in the fit modes, so that no path that finds
// nothing (a refused size, no value, a data file that fails) leaves the zones
// of an earlier computation in another mode on the diagram.
void ComputeGeneralTolerance() {
    State.HoleValid = 0;
    State.ShaftValid = 0;
    if (State.NominalSize >= 0.5) {
        FindGeneralTolerance(TextOf(Form1->ComboBox1), State.NominalSize);
        if (State.ValueFound) {
            ComputeGeneralLimits();
            ShowHoleResult(1);
            ShowShaftResult(1);
            ShowFitResult();
            State.HoleValid = 1;
            State.ShaftValid = 1;
        } else {
            ShowError(3);
        }
    } else {
        if (!(State.NominalSize > 0.0)) ShowError(1);
        if (State.NominalSize > 0.0 && State.NominalSize < 0.5) ShowError(2);
    }
}

}  // namespace

void TForm1::Button1Click(QObject*) {
    ClearResults();
    State.NominalSize = ParseDecimal(Edit1->text().toStdString());
    switch (PageControl1->currentIndex()) {
        case 0: ComputeSingleField(); break;
        case 1: ComputeFit(ReadNormalFit); break;
        case 2: ComputeFit(ReadArbitraryFit); break;
        case 3: ComputeGeneralTolerance(); break;
        default: break;
    }
    Button1->setEnabled(false);
    FormPaint(Form1);
}
