/*
 * Constant tables pair the panel's figures with member pointers of TForm1, and the functions below
 * apply those pointers to a given window to get its labels. The tables hold no label themselves,
 * so the window must have created its labels before these functions are called.
 */
#include "ui/results/panel_labels.h"

#include "ui/form1.h"

namespace {

// Pointer and name come from one token and cannot drift apart: PANEL_LABEL(Label1) gives
// &TForm1::Label1 and "Label1".
#define PANEL_LABEL(name) PanelLabel{&TForm1::name, #name}

// The first three captions are empty entries with a null Member, which must be tested before it is
// applied to a window.
const ColumnLabelMembers HoleMembers{
    {{PANEL_LABEL(Label1), PANEL_LABEL(Label2), PANEL_LABEL(Label3), PANEL_LABEL(Label4), PANEL_LABEL(Label5),
      PANEL_LABEL(Label6)}},
    {{PanelLabel{}, PanelLabel{}, PanelLabel{}, PANEL_LABEL(StaticText1), PANEL_LABEL(StaticText2),
      PANEL_LABEL(StaticText3)}}};

const ColumnLabelMembers ShaftMembers{
    {{PANEL_LABEL(Label7), PANEL_LABEL(Label8), PANEL_LABEL(Label9), PANEL_LABEL(Label10),
      PANEL_LABEL(Label11), PANEL_LABEL(Label12)}},
    {{PanelLabel{}, PanelLabel{}, PanelLabel{}, PANEL_LABEL(StaticText4), PANEL_LABEL(StaticText5),
      PANEL_LABEL(StaticText6)}}};

const FitLineLabelMembers FitMembers{PANEL_LABEL(StaticText11), PANEL_LABEL(Label13), PANEL_LABEL(StaticText12),
                                     PANEL_LABEL(Label14)};

#undef PANEL_LABEL

}  // namespace

const ColumnLabelMembers& ColumnMembers(Side Which) { return Which == Side::Hole ? HoleMembers : ShaftMembers; }

const FitLineLabelMembers& FitLineMembers() { return FitMembers; }

SideColumn<QLabel*> ColumnLabels(const TForm1& Window, Side Which) {
    SideColumn<QLabel*> labels;
    // Values has all six members set in both tables, so no null test is needed here.
    for (const SideFigure figure : kSideFigures) labels[figure] = Window.*(ColumnMembers(Which).Values[figure].Member);
    return labels;
}

FitLineLabels FitLabels(const TForm1& Window) {
    return {Window.*FitMembers.FirstCaption.Member, Window.*FitMembers.First.Member,
            Window.*FitMembers.SecondCaption.Member, Window.*FitMembers.Second.Member};
}

std::vector<QLabel*> PanelValueLabels(const TForm1& Window) {
    std::vector<QLabel*> labels;
    for (const Side side : {Side::Hole, Side::Shaft}) {
        // Six labels per column and the two fit values make 14 entries.
        for (QLabel* label : ColumnLabels(Window, side)) labels.push_back(label);
    }
    const FitLineLabels fit = FitLabels(Window);
    labels.push_back(fit.First);
    labels.push_back(fit.Second);
    return labels;
}
