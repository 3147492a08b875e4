// The tolerance-zone diagram: "Graficznie" grows and shrinks the window, and the
// client area's paint event draws what ComputeDiagramGeometry describes.
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <algorithm>

#include "engine/calc_state.h"
#include "core/client_measures.h"
#include "ui/form1.h"
#include "ui/results/diagram_shown.h"
#include "ui/results/panel_labels.h"
#include "ui/sheet/diagram_painter.h"

void TForm1::BitBtn1Click(QObject*) {
    // Nothing is drawn here: the change of height repaints the client area.
    if (!State.DiagramOpen) {
        State.DiagramOpen = 1;
        // The tall window is 656 pixels high, which a scaled screen may not have:
        // SetClientHeight fits it to the screen (moved up, scrolling if need be).
        SetClientHeight(kTallClientHeight);
        State.DiagramTop = State.InitialClientHeight;
        State.ExpandedClientHeight = ClientHeight();
        State.ZeroLineY =
            State.DiagramTop + (State.ExpandedClientHeight - State.DiagramTop) / 2;
    } else {
        State.DiagramOpen = 0;
        SetClientHeight(kNormalClientHeight);
    }
}

// Qt draws only inside paint events, so a direct call repaints the diagram area
// at once (repaint() paints before it returns) instead of drawing here.
void TForm1::FormPaint(QObject*) {
    if (!State.DiagramOpen) return;
    const int height = ClientHeight() - State.DiagramTop;
    if (height <= 0) return;
    Client->repaint(QRect(0, State.DiagramTop, ClientWidth(), height));
}

DiagramInputs ShownDiagramInputs(const TForm1& Window) {
    DiagramInputs in = OpenDiagramOfState();
    if (!State.DiagramOpen) return in;
    in.DiagramTop = State.DiagramTop;
    in.ZeroLineY = State.ZeroLineY;
    in.ClientWidth = Window.ClientWidth();
    in.ClientHeight = Window.ClientHeight();
    in.OuterWidth = Window.frameGeometry().width();
    return in;
}

// The bars are labelled with the deviations as the panel shows them.
DiagramTexts ShownDiagramTexts(const TForm1& Window) {
    const SideColumn<QLabel*> hole = ColumnLabels(Window, Side::Hole);
    const SideColumn<QLabel*> shaft = ColumnLabels(Window, Side::Shaft);
    DiagramTexts texts;
    texts.Caption = DiagramCaption(Window.Edit1->text().toStdString());
    texts.HoleUpper = hole[SideFigure::Upper]->text().toStdString();
    texts.HoleLower = hole[SideFigure::Lower]->text().toStdString();
    texts.ShaftUpper = shaft[SideFigure::Upper]->text().toStdString();
    texts.ShaftLower = shaft[SideFigure::Lower]->text().toStdString();
    return texts;
}

DiagramLook WindowDiagramLook(const TForm1& Window) {
    return {Window.font(), Window.palette().color(QPalette::Button), Window.palette().color(QPalette::WindowText)};
}

void TForm1::PaintDiagram(QPainter& painter) {
    if (!State.DiagramOpen) return;
    PaintDiagramArea(painter, ComputeDiagramGeometry(ShownDiagramInputs(*this)), ShownDiagramTexts(*this),
                     WindowDiagramLook(*this));
}
