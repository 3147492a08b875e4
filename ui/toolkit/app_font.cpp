#include "ui/toolkit/app_font.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleFactory>
#include <cmath>
#include <cstdio>

namespace {

constexpr const char* kWindowFontFile = "/usr/share/wine/fonts/ms_sans_serif.ttf";
// Scalable companion from the same package, for the sizes the window font lacks.
constexpr const char* kScalableFontFile = "/usr/share/wine/fonts/tahoma.ttf";

// The window font carries its 8-point size only: 13-pixel lines, 11-pixel characters.
constexpr int kWindowFontPoints = 8;
constexpr int kWindowFontPixels = 13;

QString RegisteredFamily(const QString& path) {
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0) return QString();
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.front();
}

const QString& WindowFontFamily() {
    static const QString family = LoadWindowFontFamily(QString::fromLatin1(kWindowFontFile), stderr);
    return family;
}

const QString& ScalableFamily() {
    static const QString family = RegisteredFamily(QString::fromLatin1(kScalableFontFile));
    return family;
}

QFont ScalableFont(int pointSize) {
    QFont font(ScalableFamily().isEmpty() ? QStringLiteral("Sans Serif") : ScalableFamily());
    font.setStyleHint(QFont::SansSerif);
    // Character height in pixels at 96 pixels per inch, whatever the screen reports.
    font.setPixelSize(static_cast<int>(std::lround(pointSize * 96.0 / 72.0)));
    return font;
}

}  // namespace

QString LoadWindowFontFamily(const QString& fontFile, std::FILE* warnings) {
    const QString family = RegisteredFamily(fontFile);
    if (family.isEmpty()) {
        std::fprintf(warnings, "pasmir: cannot load %s; using a scalable sans-serif font\n",
                     fontFile.toLocal8Bit().constData());
    }
    return family;
}

QFont WindowFontOf(const QString& family, int pointSize) {
    if (pointSize == kWindowFontPoints && !family.isEmpty()) {
        QFont font(family);
        font.setPixelSize(kWindowFontPixels);
        return font;
    }
    return ScalableFont(pointSize);
}

QFont AppFont(int pointSize) { return WindowFontOf(WindowFontFamily(), pointSize); }

QFont AppBoldFont(int pointSize) {
    WindowFontFamily();  // the warning about a missing window font comes first
    QFont font = ScalableFont(pointSize);
    font.setBold(true);
    return font;
}

QFont FontToFit(const QFont& font, const QString& text, int width) {
    QFont fitted = font;
    // Pixel sizes step down until the text fits; a font without a pixel size
    // (set in points) is measured in its pixels at 96 pixels per inch.
    int pixels = fitted.pixelSize() > 0 ? fitted.pixelSize()
                                        : static_cast<int>(std::lround(fitted.pointSizeF() * 96.0 / 72.0));
    while (pixels > 1 && QFontMetrics(fitted).horizontalAdvance(text) > width) {
        fitted.setPixelSize(--pixels);
    }
    return fitted;
}

void UseApplicationStyle() {
    const QStyle* current = QApplication::style();
    if (current == nullptr || current->name().compare(QStringLiteral("windows"), Qt::CaseInsensitive) != 0) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    }
    const QFont windowFont = AppFont(8);
    if (QApplication::font() != windowFont) QApplication::setFont(windowFont);
}
