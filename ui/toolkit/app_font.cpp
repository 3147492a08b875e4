#include "ui/toolkit/app_font.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStyle>
#include <QStyleFactory>
#include <cmath>
#include <cstdio>

namespace {

constexpr const char* kFontFile = "/usr/share/wine/fonts/ms_sans_serif.ttf";

// The family that the font file registers, or empty when it cannot be loaded
// (the warning is written once).
const QString& LoadedFamily() {
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kFontFile));
        const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty()) {
            std::fprintf(stderr, "pasmir: %s not found, using a sans-serif font instead\n", kFontFile);
            return QString();
        }
        return families.front();
    }();
    return family;
}

}  // namespace

QFont AppFont(int pointSize) {
    // Sizes in pixels at 96 pixels per inch, whatever the screen reports.
    const int pixelSize = static_cast<int>(std::lround(pointSize * 96.0 / 72.0));
    const QString& family = LoadedFamily();
    QFont font = family.isEmpty() ? QFont(QStringLiteral("Sans Serif")) : QFont(family);
    if (family.isEmpty()) font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

void UseApplicationStyle() {
    if (QApplication::style() != nullptr &&
        QApplication::style()->name().compare(QStringLiteral("windows"), Qt::CaseInsensitive) == 0) {
        return;
    }
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
}
