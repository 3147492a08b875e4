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

namespace {

struct ColumnValues {
    double upper, lower, tolerance, max, min;
};

// One column: the nominal size, the two deviations, the tolerance and the two
// limit sizes, in the order of the column's six labels; or all six blanked.
void ShowColumn(std::uint8_t show, std::initializer_list<QLabel*> labels, const ColumnValues& v) {
    if (show == 0) {
        Blank(labels);
        return;
    }
    const QString texts[] = {Formatted(State.NominalSize, NominalDigits),
                             Deviation(v.upper),
                             Deviation(v.lower),
                             Formatted(v.tolerance, ToleranceDigits),
                             Formatted(v.max, LimitDigits),
                             Formatted(v.min, LimitDigits)};
    const QString* text = texts;
    for (QLabel* label : labels) label->setText(*text++);
}

// The caption carries the sense (clearance or interference); the value is
// always the magnitude. Zero counts as clearance.
void ShowFitValue(double value, QLabel* caption, QLabel* label, const char* clearance,
                  const char* interference) {
    caption->setText(QString::fromLatin1(value >= 0 ? clearance : interference));
    label->setText(Formatted(value >= 0 ? value : -value, FitDigits, FitExponentDigits));
}

}  // namespace

void ShowHoleResult(std::uint8_t Show) {
    TForm1* f = Form1;
    ShowColumn(Show, {f->Label1, f->Label2, f->Label3, f->Label4, f->Label5, f->Label6},
               {State.HoleUpper, State.HoleLower, State.HoleTolerance, State.HoleMax, State.HoleMin});
}

void ShowShaftResult(std::uint8_t Show) {
    TForm1* f = Form1;
    ShowColumn(Show, {f->Label7, f->Label8, f->Label9, f->Label10, f->Label11, f->Label12},
               {State.ShaftUpper, State.ShaftLower, State.ShaftTolerance, State.ShaftMax, State.ShaftMin});
}

void ShowFitResult() {
    State.FitMax = State.HoleUpper - State.ShaftLower;
    State.FitMin = State.HoleLower - State.ShaftUpper;
    ShowFitValue(State.FitMax, Form1->StaticText11, Form1->Label13, "Lmax=", "Wmin=");
    ShowFitValue(State.FitMin, Form1->StaticText12, Form1->Label14, "Lmin=", "Wmax=");
}

// The fit captions stay: an interference caption of an earlier fit remains
// visible until the next fit is shown.
void ClearResults() {
    TForm1* f = Form1;
    Blank({f->Label1, f->Label2, f->Label3, f->Label4, f->Label5, f->Label6, f->Label7,
           f->Label8, f->Label9, f->Label10, f->Label11, f->Label12, f->Label13, f->Label14});
}
