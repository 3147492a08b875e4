// The window font from fonts-wine, and what takes its place when the font file
// is missing or the screen is scaled: a scalable sans of the same size, its
// absence announced once on a warning line.
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "support/fixture_files.h"
#include "ui/sheet/app_font.h"

namespace {

std::string WarningsOf(const std::string& fontFile, QString& family) {
    std::FILE* warnings = std::tmpfile();
    family = LoadWindowFontFamily(QString::fromStdString(fontFile), warnings);
    std::rewind(warnings);
    std::string text;
    for (int c; (c = std::fgetc(warnings)) != EOF;) text.push_back(static_cast<char>(c));
    std::fclose(warnings);
    return text;
}

bool Scalable(const QFont& font) {
    const QFontInfo used(font);
    return QFontDatabase::isSmoothlyScalable(used.family(), used.styleName());
}

TEST(WindowFont, ComesFromTheWineFontFileWithoutAWarning) {
    QString family;
    EXPECT_EQ(WarningsOf("/usr/share/wine/fonts/ms_sans_serif.ttf", family), "");
    EXPECT_EQ(family, "MS Sans Serif");
    const QFont font = WindowFontOf(family, 8, 1.0);
    EXPECT_EQ(font.family(), "MS Sans Serif");
    EXPECT_EQ(font.pixelSize(), 13);  // the face's 8-point size: 11-pixel characters on 13-pixel lines
    EXPECT_FALSE(Scalable(font));
}

// A bitmap face keeps its pixels on a scaled screen; there the same size comes
// from the scalable companion of the package.
TEST(WindowFont, ScaledScreensGetTheScalableCompanionOfTheSameSize) {
    QString family;
    WarningsOf("/usr/share/wine/fonts/ms_sans_serif.ttf", family);
    for (qreal ratio : {1.25, 1.5, 2.0, 3.0}) {
        const QFont font = WindowFontOf(family, 8, ratio);
        EXPECT_EQ(QFontInfo(font).family(), "Tahoma") << ratio;
        EXPECT_EQ(font.pixelSize(), 11) << ratio;  // 8 points at 96 pixels per inch
        EXPECT_EQ(font.weight(), QFont::Normal) << ratio;
        EXPECT_TRUE(Scalable(font)) << ratio;
    }
}

// The bitmap face has no bold; bold text takes the companion's own bold face
// rather than a thickened regular one.
TEST(WindowFont, BoldTextTakesTheCompanionsBoldFace) {
    const QFontInfo used(AppBoldFont(8));
    EXPECT_EQ(used.family(), "Tahoma");
    EXPECT_EQ(used.styleName(), "Bold");
    EXPECT_EQ(used.pixelSize(), 11);
    EXPECT_TRUE(QFontDatabase::isSmoothlyScalable(used.family(), used.styleName()));
}

TEST(WindowFont, MissingFileGivesOneWarningAndAScalableSansOfTheSameSize) {
    TempDir dir;
    const std::string missing = dir.File("ms_sans_serif.ttf");
    QString family;
    const std::string warnings = WarningsOf(missing, family);
    EXPECT_TRUE(family.isEmpty());
    EXPECT_EQ(warnings, "pasmir: cannot load " + missing + "; using a scalable sans-serif font\n");

    const QFont font = WindowFontOf(family, 8, 1.0);
    EXPECT_NE(font.family(), "MS Sans Serif");
    EXPECT_EQ(font.pixelSize(), 11);  // 8 points at 96 pixels per inch
    EXPECT_EQ(font.styleHint(), QFont::SansSerif);
    EXPECT_TRUE(Scalable(font));
}

}  // namespace
