#include "ui/sheet/sheet_painter.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <algorithm>

#include "ui/sheet/sheet_text.h"

namespace {

constexpr int Margin = 8;
constexpr int LineGap = 3;

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The class goes inside its bar, in white, where the bar is tall enough for
// it; beside the bar's right edge otherwise, in the text colour.
void WriteClass(QPainter& painter, const BarGeometry& bar, const std::string& name, const DiagramLook& look) {
    if (!bar.Drawn || name.empty()) return;
    const QFontMetrics metrics(painter.font());
    const QString text = Text(name);
    const PixelRect& r = bar.Rect;
    const int height = r.Bottom - r.Top;
    const int middle = r.Top + height / 2;
    const int width = metrics.horizontalAdvance(text);
    const int top = middle - metrics.height() / 2;
    if (height >= metrics.height() + 2 && width + 2 <= r.Right - r.Left) {
        painter.setPen(Qt::white);
        DrawSheetText(painter, QPoint(r.Left + (r.Right - r.Left - width) / 2, top + metrics.ascent()), text);
    } else {
        painter.setPen(look.Text);
        DrawSheetText(painter, QPoint(r.Right + 2, top + metrics.ascent()), text);
    }
}

}  // namespace

QFont SheetTitleFont(const QFont& Font) {
    QFont title = Font;
    // A bitmap face (the window's on a plain screen) has neither the size nor
    // the bold: the title takes its scalable companion, an outline face at least.
    if (!QFontDatabase::isSmoothlyScalable(Font.family())) {
        const QString companion = QStringLiteral("Tahoma");
        if (QFontDatabase::families().contains(companion)) title.setFamily(companion);
        title.setStyleStrategy(QFont::ForceOutline);
    }
    title.setBold(true);
    // In pixels, from the face as it is drawn: the bitmap face and its
    // scalable companion give the title the same size.
    title.setPixelSize(QFontInfo(Font).pixelSize() * 3 / 2);
    return title;
}

DiagramLook SheetLook(const DiagramLook& Look) {
    DiagramLook sheet = Look;
    sheet.Face = Qt::white;
    sheet.Text = Qt::black;
    return sheet;
}

SheetLayout LayOutSheet(const SheetContent& Sheet, const QFont& Font) {
    const QFontMetrics metrics(Font);
    const QFontMetrics titleMetrics(SheetTitleFont(Font));
    const DiagramInputs& d = Sheet.Diagram;
    SheetLayout layout;
    layout.DiagramSize = QSize(std::max(0, d.ClientWidth), std::max(0, d.ClientHeight - d.DiagramTop));
    int width = layout.DiagramSize.width();
    int textHeight = 0;
    for (std::size_t i = 0; i < Sheet.Lines.size(); ++i) {
        const QFontMetrics& m = i == 0 ? titleMetrics : metrics;
        width = std::max(width, Margin + m.horizontalAdvance(Text(Sheet.Lines[i])) + Margin);
        textHeight += (i == 0 ? 0 : LineGap) + m.height();
    }
    layout.DiagramAt = QPoint(0, Margin + textHeight + Margin);
    layout.Size = QSize(width, layout.DiagramAt.y() + layout.DiagramSize.height());
    return layout;
}

void PaintSheet(QPainter& Painter, const SheetContent& Sheet, const DiagramLook& WindowLook) {
    const DiagramLook look = SheetLook(WindowLook);
    const SheetLayout layout = LayOutSheet(Sheet, look.Font);
    Painter.save();
    Painter.fillRect(QRect(QPoint(0, 0), layout.Size), look.Face);
    Painter.setPen(look.Text);
    int top = Margin;
    for (std::size_t i = 0; i < Sheet.Lines.size(); ++i) {
        Painter.setFont(i == 0 ? SheetTitleFont(look.Font) : look.Font);
        const QFontMetrics metrics(Painter.font());
        if (i > 0) top += LineGap;
        DrawSheetText(Painter, QPoint(Margin, top + metrics.ascent()), Text(Sheet.Lines[i]));
        top += metrics.height();
    }
    // The diagram in the window's client coordinates, moved to its place and
    // cut to its area as the window's client area cuts it.
    Painter.translate(layout.DiagramAt.x(), layout.DiagramAt.y() - Sheet.Diagram.DiagramTop);
    Painter.setClipRect(QRect(QPoint(0, Sheet.Diagram.DiagramTop), layout.DiagramSize));
    const DiagramGeometry geometry = ComputeDiagramGeometry(Sheet.Diagram);
    PaintDiagramArea(Painter, geometry, Sheet.Texts, look);
    Painter.setFont(look.Font);
    WriteClass(Painter, geometry.Hole, Sheet.Texts.HoleClass, look);
    WriteClass(Painter, geometry.Shaft, Sheet.Texts.ShaftClass, look);
    Painter.restore();
}
