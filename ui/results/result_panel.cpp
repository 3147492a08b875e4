// The result panel: the hole and shaft columns and the fit line, written from
// State with the general number format and the user's decimal separator.
#include <QLabel>
#include <QString>
#include <initializer_list>
#include <map>
#include <string>

#include "ui/window_separator.h"
#include "ui/form1.h"
#include "ui/window_routines.h"
#include "core/panel_texts.h"
#include "ui/results/panel_writes.h"

namespace {

// The texts kept by the batch that lives, in no particular order: no label
// depends on another's text.
bool batchActive = false;
std::map<QLabel*, QString> keptTexts;

std::string Separator() { return WindowDecimalSeparator(); }

void Blank(std::initializer_list<QLabel*> labels) {
    for (QLabel* label : labels) WritePanelText(label, QString());
}

// One column: the nominal size, the two deviations, the tolerance and the two
// limit sizes, in the order of the column's six labels; or all six blanked.
void ShowColumn(std::uint8_t show, std::initializer_list<QLabel*> labels, const SideValues& values) {
    if (show == 0) {
        Blank(labels);
        return;
    }
    const SideTexts t = SideTextsOf(values, Separator());
    const std::string texts[] = {t.Nominal, t.Upper, t.Lower, t.Tolerance, t.Max, t.Min};
    std::size_t next = 0;
    for (QLabel* label : labels) WritePanelText(label, QString::fromStdString(texts[next++]));
}

void ShowFitPart(const FitPart& part, QLabel* caption, QLabel* label) {
    WritePanelText(caption, QString::fromStdString(part.Caption));
    WritePanelText(label, QString::fromStdString(part.Value));
}

}  // namespace

PanelWriteBatch::PanelWriteBatch() { batchActive = true; }

PanelWriteBatch::~PanelWriteBatch() {
    Flush();
    batchActive = false;
}

void PanelWriteBatch::Flush() {
    // setText leaves a label whose text is already the same untouched.
    for (const auto& [label, text] : keptTexts) label->setText(text);
    keptTexts.clear();
}

void WritePanelText(QLabel* label, const QString& text) {
    if (batchActive) {
        keptTexts[label] = text;
    } else {
        label->setText(text);
    }
}

void ShowHoleResult(std::uint8_t Show) {
    TForm1* f = Form1;
    ShowColumn(Show, {f->Label1, f->Label2, f->Label3, f->Label4, f->Label5, f->Label6}, HoleValues());
}

void ShowShaftResult(std::uint8_t Show) {
    TForm1* f = Form1;
    ShowColumn(Show, {f->Label7, f->Label8, f->Label9, f->Label10, f->Label11, f->Label12}, ShaftValues());
}

void ShowFitResult() {
    const FitTexts texts = FitTextsOf(ComputeFitValues(), Separator());
    ShowFitPart(texts.First, Form1->StaticText11, Form1->Label13);
    ShowFitPart(texts.Second, Form1->StaticText12, Form1->Label14);
}

// The fit captions stay: an interference caption of an earlier fit remains
// visible until the next fit is shown.
void ClearResults() {
    TForm1* f = Form1;
    Blank({f->Label1, f->Label2, f->Label3, f->Label4, f->Label5, f->Label6, f->Label7,
           f->Label8, f->Label9, f->Label10, f->Label11, f->Label12, f->Label13, f->Label14});
}
