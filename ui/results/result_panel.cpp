// The result panel: the hole and shaft columns and the fit line, written from
// State with the general number format and the user's decimal separator.
#include <QLabel>
#include <QLocale>
#include <QString>
#include <initializer_list>
#include <string>

#include "engine/calc_state.h"
#include "ui/form1.h"
#include "ui/proc.h"
#include "ui/results/number_format.h"

namespace {

constexpr int NominalDigits = 6;
constexpr int DeviationDigits = 5;
constexpr int ToleranceDigits = 5;
constexpr int LimitDigits = 8;
constexpr int FitDigits = 4;
constexpr int FitExponentDigits = 4;

// The separator is looked up each time: the regional settings may change while
// the program runs.
QString Formatted(double value, int digits, int exponentDigits = 0) {
    const std::string separator = QLocale().decimalPoint().toStdString();
    return QString::fromStdString(FormatGeneral(value, digits, exponentDigits, separator));
}

// Only deviations carry a "+"; the format itself never writes one.
QString Deviation(double value) {
    const QString text = Formatted(value, DeviationDigits);
    return value > 0 ? QStringLiteral("+") + text : text;
}

void Blank(std::initializer_list<QLabel*> labels) {
    for (QLabel* label : labels) label->clear();
}

}  // namespace

void ShowHoleResult(std::uint8_t Show) {
    TForm1* f = Form1;
    if (Show == 0) {
        Blank({f->Label1, f->Label2, f->Label3, f->Label4, f->Label5, f->Label6});
        return;
    }
    f->Label1->setText(Formatted(State.NominalSize, NominalDigits));
    f->Label2->setText(Deviation(State.HoleUpper));
    f->Label3->setText(Deviation(State.HoleLower));
    f->Label4->setText(Formatted(State.HoleTolerance, ToleranceDigits));
    f->Label5->setText(Formatted(State.HoleMax, LimitDigits));
    f->Label6->setText(Formatted(State.HoleMin, LimitDigits));
}

void ShowShaftResult(std::uint8_t Show) {
    TForm1* f = Form1;
    if (Show == 0) {
        Blank({f->Label7, f->Label8, f->Label9, f->Label10, f->Label11, f->Label12});
        return;
    }
    f->Label7->setText(Formatted(State.NominalSize, NominalDigits));
    f->Label8->setText(Deviation(State.ShaftUpper));
    f->Label9->setText(Deviation(State.ShaftLower));
    f->Label10->setText(Formatted(State.ShaftTolerance, ToleranceDigits));
    f->Label11->setText(Formatted(State.ShaftMax, LimitDigits));
    f->Label12->setText(Formatted(State.ShaftMin, LimitDigits));
}

// The caption carries the sense (clearance "L" or interference "W"); the value
// is always the magnitude. Zero counts as clearance.
void ShowFitResult() {
    TForm1* f = Form1;
    State.FitMax = State.HoleUpper - State.ShaftLower;
    State.FitMin = State.HoleLower - State.ShaftUpper;
    if (State.FitMax >= 0) {
        f->StaticText11->setText(QStringLiteral("Lmax="));
        f->Label13->setText(Formatted(State.FitMax, FitDigits, FitExponentDigits));
    } else {
        f->StaticText11->setText(QStringLiteral("Wmin="));
        f->Label13->setText(Formatted(-State.FitMax, FitDigits, FitExponentDigits));
    }
    if (State.FitMin >= 0) {
        f->StaticText12->setText(QStringLiteral("Lmin="));
        f->Label14->setText(Formatted(State.FitMin, FitDigits, FitExponentDigits));
    } else {
        f->StaticText12->setText(QStringLiteral("Wmax="));
        f->Label14->setText(Formatted(-State.FitMin, FitDigits, FitExponentDigits));
    }
}

// The fit captions stay: an interference caption of an earlier fit remains
// visible until the next fit is shown.
void ClearResults() {
    TForm1* f = Form1;
    Blank({f->Label1, f->Label2, f->Label3, f->Label4, f->Label5, f->Label6, f->Label7,
           f->Label8, f->Label9, f->Label10, f->Label11, f->Label12, f->Label13, f->Label14});
}
