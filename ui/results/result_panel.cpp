// The result panel: the hole and shaft columns and the fit line, written from
// the figures the compute command hands over, with the general number format
// and the user's decimal separator.
#include <QLabel>
#include <QString>
#include <map>
#include <optional>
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

// The two deviations of a side as the panel shows them, kept for the diagram.
void KeepDeviations(Side side, const std::string& upper, const std::string& lower) {
    ShownDeviations& shown = Form1->Shown;
    (side == Side::Hole ? shown.HoleUpper : shown.ShaftUpper) = upper;
    (side == Side::Hole ? shown.HoleLower : shown.ShaftLower) = lower;
}

// One column: its figures in the order of its labels, or every label blanked.
void ShowColumn(Side side, const std::optional<SideValues>& values) {
    const SideColumn<QLabel*> labels = ColumnLabels(*Form1, side);
    if (!values) {
        for (QLabel* label : labels) WritePanelText(label, QString());
        KeepDeviations(side, {}, {});
        return;
    }
    const SideColumn<std::string> texts = ColumnTexts(SideTextsOf(*values, WindowDecimalSeparator()));
    for (const SideFigure figure : kSideFigures) WritePanelText(labels[figure], QString::fromStdString(texts[figure]));
    KeepDeviations(side, texts[SideFigure::Upper], texts[SideFigure::Lower]);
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

void ShowHoleResult(const std::optional<SideValues>& Values) { ShowColumn(Side::Hole, Values); }

void ShowShaftResult(const std::optional<SideValues>& Values) { ShowColumn(Side::Shaft, Values); }

void ShowFitResult(const FitValues& Values) {
    const FitTexts texts = FitTextsOf(Values, WindowDecimalSeparator());
    const FitLineLabels labels = FitLabels(*Form1);
    ShowFitPart(texts.First, labels.FirstCaption, labels.First);
    ShowFitPart(texts.Second, labels.SecondCaption, labels.Second);
}

// The fit captions stay: an interference caption of an earlier fit remains
// visible until the next fit is shown.
void ClearResults() {
    for (QLabel* label : PanelValueLabels(*Form1)) WritePanelText(label, QString());
    Form1->Shown = {};
}
