#include "ui/sheet/app_font.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QStyle>
#include <QStyleFactory>
#include <cmath>
#include <cstdio>

namespace {

struct FontFiles {
    QString window = QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf");
    // Scalable companion from the same package, for the sizes and screens the
    // window font cannot serve.
    QString scalable = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
    // Its bold face; without it bold is drawn by thickening the regular one.
    QString scalableBold = QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf");
};

struct LoadedFamilies {
    bool loaded = false;
    QString window;    // empty: the window font file could not be loaded
    QString scalable;  // empty: the companion could not be loaded
    int narrowing = 100;  // the stretch that brings a stand-in sans to the companion's width
    bool boldLoaded = false;  // the companion's bold face, registered when bold text is first asked for
};

FontFiles& Files() {
    static FontFiles files;
    return files;
}

LoadedFamilies& Families() {
    static LoadedFamilies families;
    return families;
}

// The window font carries its 8-point size only: 13-pixel lines, 11-pixel characters.
constexpr int kWindowFontPoints = 8;
constexpr int kWindowFontPixels = 13;

// The windows are laid out for the window font and proven with the companion,
// which sets this sample in about 40 pixels per pixel of character height. A
// stand-in sans is narrowed to that width, so that its captions fit as the
// companion's do (a wider one cuts the first letter of "Lmax=" and the ends of
// the fourth tab, the check boxes and "Graficznie").
const QString& WidthSample() {
    static const QString sample = QString::fromUtf8(
        "aąbcćdeęfghijklłmnńoóprsśtuwyzźżAĄBCĆDEĘFGHIJKLŁMNŃOÓPRSŚTUWYZŹŻ0123456789");
    return sample;
}
constexpr double kCompanionSampleWidthPerPixel = 40.0;
constexpr int kNarrowestStretch = 60;

QString RegisteredFamily(const QString& path) {
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0) return QString();
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.front();
}

int PixelsOf(int pointSize) {
    // Character height in pixels at 96 pixels per inch, whatever the screen reports.
    return static_cast<int>(std::lround(pointSize * 96.0 / 72.0));
}

bool AsNarrowAsTheCompanion(const QFont& font) {
    return QFontMetricsF(font).horizontalAdvance(WidthSample()) <=
           kCompanionSampleWidthPerPixel * font.pixelSize();
}

// A stand-in sans at the window font's size, its stretch stepped down (Qt picks
// a condensed face or narrows the outlines) until it is no wider than the
// companion.
int NarrowingOfStandIn() {
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(PixelsOf(kWindowFontPoints));
    int stretch = 100;
    font.setStretch(stretch);
    while (stretch > kNarrowestStretch && !AsNarrowAsTheCompanion(font)) font.setStretch(--stretch);
    return stretch;
}

const LoadedFamilies& Loaded() {
    LoadedFamilies& families = Families();
    if (!families.loaded) {
        families.loaded = true;
        families.window = LoadWindowFontFamily(Files().window, stderr);
        families.scalable = RegisteredFamily(Files().scalable);
        if (families.scalable.isEmpty()) families.narrowing = NarrowingOfStandIn();
    }
    return families;
}

QFont ScalableFont(int pointSize) {
    const LoadedFamilies& families = Loaded();
    QFont font(families.scalable.isEmpty() ? QStringLiteral("Sans Serif") : families.scalable);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(PixelsOf(pointSize));
    if (families.narrowing != 100) font.setStretch(families.narrowing);
    return font;
}

// The highest ratio of all screens: a window may be shown on any of them, and
// a scalable face reads as well on a plain screen as the bitmap does.
qreal ScreensDevicePixelRatio() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return 1.0;
    return qGuiApp->devicePixelRatio();
}

}  // namespace

void UseFontFiles(const QString& windowFontFile, const QString& scalableFontFile,
                  const QString& scalableBoldFontFile) {
    Files() = FontFiles{windowFontFile, scalableFontFile, scalableBoldFontFile};
    Families() = LoadedFamilies{};
}

QStringList WindowFontFiles() { return {Files().window, Files().scalable}; }

bool WindowFontFilesLoaded() {
    const LoadedFamilies& families = Loaded();
    return !families.window.isEmpty() && !families.scalable.isEmpty();
}

QString LoadWindowFontFamily(const QString& fontFile, std::FILE* warnings) {
    const QString family = RegisteredFamily(fontFile);
    if (family.isEmpty()) {
        std::fprintf(warnings, "pasmir: cannot load %s; using a scalable sans-serif font\n",
                     fontFile.toLocal8Bit().constData());
    }
    return family;
}

QFont WindowFontOf(const QString& family, int pointSize, qreal devicePixelRatio) {
    if (pointSize == kWindowFontPoints && !family.isEmpty() && qFuzzyCompare(devicePixelRatio, 1.0)) {
        QFont font(family);
        font.setPixelSize(kWindowFontPixels);
        return font;
    }
    return ScalableFont(pointSize);
}

QFont AppFont(int pointSize) {
    return WindowFontOf(Loaded().window, pointSize, ScreensDevicePixelRatio());
}

QFont AppScalableFont(int pointSize) { return ScalableFont(pointSize); }

QFont AppBoldFont(int pointSize) {
    QFont font = ScalableFont(pointSize);
    // The companion's bold face is drawn well only at its own pixel sizes: on a
    // scaled screen it looks letter-spaced and hardly bold, so there the regular
    // face is drawn emboldened (its bold face is never registered, so the font
    // engine thickens the regular outlines).
    if (!qFuzzyCompare(ScreensDevicePixelRatio(), 1.0)) {
        font.setBold(true);
        return font;
    }
    // Only the About window writes bold, so its face is not read at start-up.
    LoadedFamilies& families = Families();
    if (!families.scalable.isEmpty() && !families.boldLoaded) {
        families.boldLoaded = true;
        RegisteredFamily(Files().scalableBold);
    }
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
