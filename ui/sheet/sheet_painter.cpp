#include "ui/sheet/sheet_painter.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <algorithm>

#include "ui/sheet/chain_painter.h"
#include "ui/sheet/sheet_text.h"

namespace {

constexpr int Margin = 8;
constexpr int LineGap = 3;
// A chain's pictures: at least as wide as the dialog's, the histogram a little taller.
constexpr int ChainPicturesWidth = 480;
constexpr int ChainHistogramHeight = 200;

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

// The width of the widest line with its margins, and the height of the lines.
QSize LinesSize(const std::vector<std::string>& lines, const QFont& font, const QFont& titleFont) {
    const QFontMetrics metrics(font);
    const QFontMetrics titleMetrics(titleFont);
    int width = 0;
    int height = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QFontMetrics& m = i == 0 ? titleMetrics : metrics;
        width = std::max(width, Margin + m.horizontalAdvance(Text(lines[i])) + Margin);
        height += (i == 0 ? 0 : LineGap) + m.height();
    }
    return {width, height};
}

// The lines from the top margin down, the first in the title's face.
void PaintLines(QPainter& painter, const std::vector<std::string>& lines, const DiagramLook& look) {
    painter.setPen(look.Text);
    int top = Margin;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        painter.setFont(i == 0 ? SheetTitleFont(look.Font) : look.Font);
        const QFontMetrics metrics(painter.font());
        if (i > 0) top += LineGap;
        DrawSheetText(painter, QPoint(Margin, top + metrics.ascent()), Text(lines[i]));
        top += metrics.height();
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
    const DiagramInputs& d = Sheet.Diagram;
    SheetLayout layout;
    layout.DiagramSize = QSize(std::max(0, d.ClientWidth), std::max(0, d.ClientHeight - d.DiagramTop));
    const QSize lines = LinesSize(Sheet.Lines, Font, SheetTitleFont(Font));
    const int width = std::max(layout.DiagramSize.width(), lines.width());
    layout.DiagramAt = QPoint(0, Margin + lines.height() + Margin);
    layout.Size = QSize(width, layout.DiagramAt.y() + layout.DiagramSize.height());
    return layout;
}

void PaintSheet(QPainter& Painter, const SheetContent& Sheet, const DiagramLook& WindowLook) {
    const DiagramLook look = SheetLook(WindowLook);
    const SheetLayout layout = LayOutSheet(Sheet, look.Font);
    Painter.save();
    Painter.fillRect(QRect(QPoint(0, 0), layout.Size), look.Face);
    PaintLines(Painter, Sheet.Lines, look);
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

ChainSheetLayout LayOutChainSheet(const ChainSheetContent& Sheet, const QFont& Font) {
    const QFontMetrics metrics(Font);
    const QSize lines = LinesSize(Sheet.Lines, Font, SheetTitleFont(Font));
    const QString caption = QString::fromUtf8(ChainBarsCaption);
    const int width = std::max({lines.width(), Margin + ChainPicturesWidth + Margin,
                                Margin + metrics.horizontalAdvance(caption) + Margin});
    ChainSheetLayout layout;
    const int captionTop = Margin + lines.height() + Margin;
    layout.CaptionAt = QPoint(Margin, captionTop + metrics.ascent());
    // The pictures as wide as the page within its margins.
    layout.Bars = QRect(Margin, captionTop + metrics.height() + LineGap, width - 2 * Margin,
                        ChainBarsHeight(Sheet.Figures.Rows.size()));
    layout.Histogram = QRect(Margin, layout.Bars.bottom() + 1 + Margin, width - 2 * Margin, ChainHistogramHeight);
    layout.Size = QSize(width, layout.Histogram.bottom() + 1 + Margin);
    return layout;
}

void PaintChainSheet(QPainter& Painter, const ChainSheetContent& Sheet, const DiagramLook& WindowLook) {
    const DiagramLook look = SheetLook(WindowLook);
    const ChainSheetLayout layout = LayOutChainSheet(Sheet, look.Font);
    Painter.save();
    Painter.fillRect(QRect(QPoint(0, 0), layout.Size), look.Face);
    PaintLines(Painter, Sheet.Lines, look);
    Painter.setFont(look.Font);
    Painter.setPen(look.Text);
    DrawSheetText(Painter, layout.CaptionAt, QString::fromUtf8(ChainBarsCaption));
    // The dialog's own pictures, each painted as its control paints itself.
    Painter.save();
    PaintChainBars(Painter, layout.Bars, ChainBarsOf(Sheet.Figures.Rows), Sheet.Separator);
    Painter.restore();
    Painter.save();
    PaintChainHistogram(Painter, layout.Histogram, ChainHistogramOf(Sheet.Figures), Sheet.Separator);
    Painter.restore();
    Painter.restore();
}
