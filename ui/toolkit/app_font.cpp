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

QString RegisteredFamily(const char* path) {
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(path));
    if (id < 0) return QString();
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.front();
}

const QString& WindowFontFamily() {
    static const QString family = [] {
        QString name = RegisteredFamily(kWindowFontFile);
        if (name.isEmpty()) {
            std::fprintf(stderr, "pasmir: cannot load %s; using a scalable sans-serif font\n",
                         kWindowFontFile);
        }
        return name;
    }();
    return family;
}

const QString& ScalableFamily() {
    static const QString family = RegisteredFamily(kScalableFontFile);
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

QFont AppFont(int pointSize) {
    if (pointSize == kWindowFontPoints && !WindowFontFamily().isEmpty()) {
        QFont font(WindowFontFamily());
        font.setPixelSize(kWindowFontPixels);
        return font;
    }
    return ScalableFont(pointSize);
}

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
