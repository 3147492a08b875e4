#pragma once
// Which of the window's labels shows which figure of the result panel. Each
// value label and caption of the panel is named here once; the window builds,
// writes, blanks and reads the panel through these tables.
#include <vector>

#include "core/panel_columns.h"

class QLabel;
class TForm1;

// A label member of the window and the name it answers to.
struct PanelLabel {
    QLabel* TForm1::*Member = nullptr;
    const char* Name = nullptr;
};

// A column's value labels and the labels of their captions (no Member where
// the figure has no caption).
struct ColumnLabelMembers {
    SideColumn<PanelLabel> Values;
    SideColumn<PanelLabel> Captions;
};
const ColumnLabelMembers& ColumnMembers(Side Which);

// The fit line: FitMax's caption and value, then FitMin's.
struct FitLineLabelMembers {
    PanelLabel FirstCaption, First, SecondCaption, Second;
};
const FitLineLabelMembers& FitLineMembers();

// The labels of one window.
SideColumn<QLabel*> ColumnLabels(const TForm1& Window, Side Which);
struct FitLineLabels {
    QLabel *FirstCaption, *First, *SecondCaption, *Second;
};
FitLineLabels FitLabels(const TForm1& Window);

// Every label whose text is a figure: the hole's column, the shaft's, then the
// two fit values. The captions are not among them.
std::vector<QLabel*> PanelValueLabels(const TForm1& Window);
