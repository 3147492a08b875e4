// The result panel: the hole and shaft columns and the fit line, written from
// State with the general number format and the user's decimal separator.
#include <QLabel>
#include <QString>
#include <map>
#include <string>

#include "ui/window_separator.h"
#include "ui/form1.h"
#include "ui/window_routines.h"
#include "core/panel_columns.h"
#include "core/panel_texts.h"
#include "ui/results/panel_labels.h"
#include "ui/results/panel_writes.h"

namespace {

// The texts kept by the batch that lives, in no particular order: no label
// depends on another's text.
bool batchActive = false;
std::map<QLabel*, QString> keptTexts;

// One column: its figures in the order of its labels, or every label blanked.
void ShowColumn(std::uint8_t show, Side side, const SideValues& values) {
    const SideColumn<QLabel*> labels = ColumnLabels(*Form1, side);
    if (show == 0) {
        for (QLabel* label : labels) WritePanelText(label, QString());
        return;
    }
    const SideColumn<std::string> texts = ColumnTexts(SideTextsOf(values, WindowDecimalSeparator()));
    for (const SideFigure figure : kSideFigures) WritePanelText(labels[figure], QString::fromStdString(texts[figure]));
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

void ShowHoleResult(std::uint8_t Show) { ShowColumn(Show, Side::Hole, HoleValues()); }

void ShowShaftResult(std::uint8_t Show) { ShowColumn(Show, Side::Shaft, ShaftValues()); }

void ShowFitResult() {
    const FitTexts texts = FitTextsOf(ComputeFitValues(), WindowDecimalSeparator());
    const FitLineLabels labels = FitLabels(*Form1);
    ShowFitPart(texts.First, labels.FirstCaption, labels.First);
    ShowFitPart(texts.Second, labels.SecondCaption, labels.Second);
}

// The fit captions stay: an interference caption of an earlier fit remains
// visible until the next fit is shown.
void ClearResults() {
    for (QLabel* label : PanelValueLabels(*Form1)) WritePanelText(label, QString());
}
