#pragma once
#include <QFont>
#include <QString>
#include <cstdio>

// The window font: "MS Sans Serif" at the given point size from fonts-wine, or a
// scalable sans of the same size (with one warning on standard error) when the
// font file is missing.
QFont AppFont(int pointSize = 8);

// The same in bold. The window font has no bold face and a bitmap font cannot
// be emboldened, so bold text takes the scalable companion font.
QFont AppBoldFont(int pointSize = 8);

// Gives the application Qt's "Windows" style and the window font (message boxes
// included); the windows call it so that they look the same whoever created the
// application object.
void UseApplicationStyle();

// `font`, made smaller when needed so that `text` fits in `width` pixels: a
// fixed-size box then shows every character of a long value instead of cutting
// off its leading digits.
QFont FontToFit(const QFont& font, const QString& text, int width);

// The pieces AppFont is made of, apart so that the fallback can be tried with a
// missing file. LoadWindowFontFamily registers the font file and gives its
// family, or an empty family and one warning line on `warnings` when the file
// cannot be loaded. WindowFontOf gives the font of that family at the point
// size, or a scalable sans of the same size when the family is empty.
QString LoadWindowFontFamily(const QString& fontFile, std::FILE* warnings);
QFont WindowFontOf(const QString& family, int pointSize);
