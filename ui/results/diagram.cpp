// The tolerance-zone diagram: "Graficznie" grows and shrinks the window, and the
// client area's paint event draws what ComputeDiagramGeometry describes.
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <algorithm>

#include "core/client_measures.h"
#include "ui/form1.h"
#include "ui/results/diagram_shown.h"
#include "ui/results/panel_labels.h"
#include "ui/sheet/diagram_painter.h"

void TForm1::BitBtn1Click(QObject*) {
    // Nothing is drawn here: the change of height repaints the client area.
    if (!Diagram.Open) {
        Diagram.Open = true;
        // The tall window is 656 pixels high, which a scaled screen may not have:
        // SetClientHeight fits it to the screen (moved up, scrolling if need be).
        SetClientHeight(kTallClientHeight);
        Diagram.Top = Diagram.InitialClientHeight;
        Diagram.ExpandedClientHeight = ClientHeight();
        Diagram.ZeroLineY = Diagram.Top + (Diagram.ExpandedClientHeight - Diagram.Top) / 2;
    } else {
        Diagram.Open = false;
        SetClientHeight(kNormalClientHeight);
    }
}

// Qt draws only inside paint events, so a direct call repaints the diagram area
// at once (repaint() paints before it returns) instead of drawing here.
void TForm1::FormPaint(QObject*) {
    if (!Diagram.Open) return;
    const int height = ClientHeight() - Diagram.Top;
    if (height <= 0) return;
    Client->repaint(QRect(0, Diagram.Top, ClientWidth(), height));
}

DiagramInputs ShownDiagramInputs(const TForm1& Window) {
    DiagramInputs in = OpenDiagram(Window.Diagram.Figures);
    if (!Window.Diagram.Open) return in;
    in.DiagramTop = Window.Diagram.Top;
    in.ZeroLineY = Window.Diagram.ZeroLineY;
    in.ClientWidth = Window.ClientWidth();
    in.ClientHeight = Window.ClientHeight();
    in.OuterWidth = Window.frameGeometry().width();
    return in;
}

// The bars are labelled with the deviations as the panel shows them.
DiagramTexts ShownDiagramTexts(const TForm1& Window) {
    const ShownDeviations& shown = Window.Panel.Shown;
    DiagramTexts texts;
    texts.Caption = DiagramCaption(Window.Edit1->text().toStdString());
    texts.HoleUpper = shown.HoleUpper;
    texts.HoleLower = shown.HoleLower;
    texts.ShaftUpper = shown.ShaftUpper;
    texts.ShaftLower = shown.ShaftLower;
    return texts;
}

DiagramLook WindowDiagramLook(const TForm1& Window) {
    return {Window.font(), Window.palette().color(QPalette::Button), Window.palette().color(QPalette::WindowText)};
}

void TForm1::PaintDiagram(QPainter& painter) {
    if (!Diagram.Open) return;
    PaintDiagramArea(painter, ComputeDiagramGeometry(ShownDiagramInputs(*this)), ShownDiagramTexts(*this),
                     WindowDiagramLook(*this));
}
