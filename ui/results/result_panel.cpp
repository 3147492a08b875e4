// The result panel (result_panel.h), and the batch its texts are written in.
#include <QLabel>
#include <QString>
#include <map>
#include <optional>
#include <string>

#include "ui/window_separator.h"
#include "ui/form1.h"
#include "ui/results/result_panel.h"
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
void KeepDeviations(ShownDeviations& shown, Side side, const std::string& upper, const std::string& lower) {
    (side == Side::Hole ? shown.HoleUpper : shown.ShaftUpper) = upper;
    (side == Side::Hole ? shown.HoleLower : shown.ShaftLower) = lower;
}

// One column: its figures in the order of its labels, or every label blanked.
void ShowColumn(const TForm1& window, ShownDeviations& shown, Side side, const std::optional<SideValues>& values) {
    const SideColumn<QLabel*> labels = ColumnLabels(window, side);
    if (!values) {
        for (QLabel* label : labels) WritePanelText(label, QString());
        KeepDeviations(shown, side, {}, {});
        return;
    }
    const SideColumn<std::string> texts = ColumnTexts(SideTextsOf(*values, WindowDecimalSeparator()));
    for (const SideFigure figure : kSideFigures) WritePanelText(labels[figure], QString::fromStdString(texts[figure]));
    KeepDeviations(shown, side, texts[SideFigure::Upper], texts[SideFigure::Lower]);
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

void ResultPanel::ShowHoleResult(const std::optional<SideValues>& Values) {
    ShowColumn(window_, Shown, Side::Hole, Values);
}

void ResultPanel::ShowShaftResult(const std::optional<SideValues>& Values) {
    ShowColumn(window_, Shown, Side::Shaft, Values);
}

void ResultPanel::ShowTypedSize(const QString& Text) {
    WritePanelText(ColumnLabels(window_, Side::Hole)[SideFigure::Nominal], Text);
}

void ResultPanel::ShowFitResult(const FitValues& Values) {
    const FitTexts texts = FitTextsOf(Values, WindowDecimalSeparator());
    const FitLineLabels labels = FitLabels(window_);
    ShowFitPart(texts.First, labels.FirstCaption, labels.First);
    ShowFitPart(texts.Second, labels.SecondCaption, labels.Second);
}

void ResultPanel::ClearResults() {
    for (QLabel* label : PanelValueLabels(window_)) WritePanelText(label, QString());
    Shown = {};
}

bool ResultPanel::ShowsResults() const {
    for (const QLabel* label : PanelValueLabels(window_)) {
        if (!label->text().isEmpty()) return true;
    }
    return false;
}
