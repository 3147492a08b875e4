#pragma once
#include <QFont>
#include <QString>
#include <QStringList>
#include <cstdio>

// The window font. On screens of device pixel ratio 1 it is "MS Sans Serif" at
// its 8-point size from fonts-wine; a bitmap face cannot grow with the
// controls, so at any other ratio (and for every other size) it is a scalable
// face of the same size: the companion Tahoma from the same package, or, when
// the package is missing, a sans narrowed to Tahoma's width (with one warning
// on standard error).
QFont AppFont(int pointSize = 8);

// The scalable face of the window font at that size, whatever the screen: a
// file or a page that is read at any scale (SVG, PDF, print) embeds it as an
// outline font, which a bitmap face cannot be.
QFont AppScalableFont(int pointSize = 8);

// The same in bold. The window font has no bold face and a bitmap font cannot
// be emboldened, so bold text takes the scalable face: its own bold face on
// plain screens, its regular face emboldened on scaled ones.
QFont AppBoldFont(int pointSize = 8);

// Gives the application Qt's "Windows" style and the window font (message boxes
// included); the windows call it so that they look the same whoever created the
// application object.
void UseApplicationStyle();

// `font`, made smaller when needed so that `text` fits in `width` pixels: a
// fixed-size box then shows every character of a long value instead of cutting
// off its leading digits.
QFont FontToFit(const QFont& font, const QString& text, int width);

// The font files the window fonts come from (the bitmap face, the scalable
// companion and its bold face); the tests name missing files to see the
// fallback. Takes effect only before the first window font is made.
void UseFontFiles(const QString& windowFontFile, const QString& scalableFontFile,
                  const QString& scalableBoldFontFile);

// The files of the bitmap face and its scalable companion, as last named by
// UseFontFiles; and whether both were registered, once the first window font
// was made (a file that cannot be read or is no font gives a system sans).
QStringList WindowFontFiles();
bool WindowFontFilesLoaded();

// The pieces AppFont is made of, apart so that the fallback can be tried with a
// missing file. LoadWindowFontFamily registers the font file and gives its
// family, or an empty family and one warning line on `warnings` when the file
// cannot be loaded. WindowFontOf gives the font of that family at the point
// size on screens of the given device pixel ratio, or the scalable face of the
// same size when the family is empty, the size is not the face's own or the
// ratio is not 1.
QString LoadWindowFontFamily(const QString& fontFile, std::FILE* warnings);
QFont WindowFontOf(const QString& family, int pointSize, qreal devicePixelRatio);
