#include "ui/sheet/sheet_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QRegularExpression>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <functional>

#include "ui/sheet/file_replacement.h"
#include "ui/sheet/sheet_painter.h"

namespace {

constexpr int ScreenDpi = 96;

// A sheet of either kind as the three formats draw it: its size, its title
// (for the files that keep one) and its painting, in the look of the format.
struct SheetPicture {
    QSize Size;
    QString Title;
    std::function<void(QPainter&)> Paint;
};
using PictureInLook = std::function<SheetPicture(const DiagramLook&)>;

// Each format is drawn into memory first, so that what reaches the file is
// whole before the file is touched.
bool PaintPng(QIODevice& file, const SheetPicture& sheet) {
    QImage image(sheet.Size, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(ScreenDpi / 0.0254));
    image.setDotsPerMeterY(qRound(ScreenDpi / 0.0254));
    {
        QPainter painter(&image);
        sheet.Paint(painter);
    }
    return image.save(&file, "PNG");
}

// Qt gives the picture's size in millimetres with four decimals, which a
// renderer turns into a fraction of a pixel more than the drawing and rounds
// up: the drawing is then stretched by that pixel. The size is given in
// pixels instead, the drawing's own units.
QByteArray WithSizeInPixels(QByteArray svg, QSize size) {
    static const QRegularExpression sizeInMillimetres(QStringLiteral("<svg width=\"[0-9.]+mm\" height=\"[0-9.]+mm\""));
    const QString text = QString::fromUtf8(svg);
    const QRegularExpressionMatch match = sizeInMillimetres.match(text);
    if (!match.hasMatch()) return svg;
    const QString pixels = QStringLiteral("<svg width=\"%1px\" height=\"%2px\"").arg(size.width()).arg(size.height());
    return (text.left(match.capturedStart()) + pixels + text.mid(match.capturedEnd())).toUtf8();
}

bool PaintSvg(QIODevice& file, const SheetPicture& sheet) {
    QByteArray drawn;
    QBuffer memory(&drawn);
    memory.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&memory);
    svg.setResolution(ScreenDpi);
    svg.setSize(sheet.Size);
    svg.setViewBox(QRect(QPoint(0, 0), sheet.Size));
    svg.setTitle(sheet.Title);
    QPainter painter;
    if (!painter.begin(&svg)) return false;
    sheet.Paint(painter);
    if (!painter.end()) return false;
    const QByteArray fixed = WithSizeInPixels(drawn, sheet.Size);
    return file.write(fixed) == fixed.size();
}

bool PaintPdf(QIODevice& file, const SheetPicture& sheet) {
    QPdfWriter pdf(&file);
    pdf.setResolution(ScreenDpi);
    // One page the size of the sheet, at the screen's scale.
    pdf.setPageSize(QPageSize(QSizeF(sheet.Size) * 72.0 / ScreenDpi, QPageSize::Point, QString(),
                              QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle(sheet.Title);
    pdf.setCreator(QStringLiteral("pasmir"));
    QPainter painter;
    if (!painter.begin(&pdf)) return false;
    sheet.Paint(painter);
    return painter.end();
}

QString TitleOf(const std::vector<std::string>& lines) {
    return lines.empty() ? QString() : QString::fromStdString(lines.front());
}

// Either kind of sheet: the format by the name's extension, the look by the
// format, the bytes drawn whole and then put in the file's place.
SheetWriteOutcome WritePicture(const QString& Path, const PictureInLook& Picture, const SheetLooks& Looks) {
    SheetWriteOutcome outcome;
    const std::optional<SheetFormat> format = SheetFormatOf(Path);
    if (!format) {
        outcome.UnknownFormat = true;
        outcome.Reason = QStringLiteral("the name does not end in .svg, .png or .pdf");
        return outcome;
    }
    QByteArray bytes;
    {
        QBuffer memory(&bytes);
        memory.open(QIODevice::WriteOnly);
        bool painted = false;
        switch (*format) {
            case SheetFormat::Png: painted = PaintPng(memory, Picture(Looks.Screen)); break;
            case SheetFormat::Svg: painted = PaintSvg(memory, Picture(Looks.Scalable)); break;
            case SheetFormat::Pdf: painted = PaintPdf(memory, Picture(Looks.Scalable)); break;
        }
        if (!painted || bytes.isEmpty()) {
            outcome.Reason = QStringLiteral("the picture could not be drawn");
            return outcome;
        }
    }
    outcome.Reason = ReplaceFileAt(Path, bytes);
    if (!outcome.Reason.isEmpty()) return outcome;
    outcome.Written = true;
    return outcome;
}

}  // namespace

std::optional<SheetFormat> SheetFormatOf(const QString& Path) {
    const QString suffix = QFileInfo(Path).suffix().toLower();
    if (suffix == QLatin1String("svg")) return SheetFormat::Svg;
    if (suffix == QLatin1String("png")) return SheetFormat::Png;
    if (suffix == QLatin1String("pdf")) return SheetFormat::Pdf;
    return std::nullopt;
}

SheetWriteOutcome WriteSheetFile(const QString& Path, const SheetContent& Sheet, const SheetLooks& Looks) {
    return WritePicture(Path, [&Sheet](const DiagramLook& look) {
        return SheetPicture{LayOutSheet(Sheet, look.Font).Size, TitleOf(Sheet.Lines),
                            [&Sheet, look](QPainter& painter) { PaintSheet(painter, Sheet, look); }};
    }, Looks);
}

SheetWriteOutcome WriteChainSheetFile(const QString& Path, const ChainSheetContent& Sheet, const SheetLooks& Looks) {
    return WritePicture(Path, [&Sheet](const DiagramLook& look) {
        return SheetPicture{LayOutChainSheet(Sheet, look.Font).Size, TitleOf(Sheet.Lines),
                            [&Sheet, look](QPainter& painter) { PaintChainSheet(painter, Sheet, look); }};
    }, Looks);
}
