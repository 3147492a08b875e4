#pragma once
#include <QString>

class QWidget;

// The start-up font set holds the window's own fonts only
// (font_configuration.h). These bring in every font of the system, so that a
// character those fonts lack is drawn from another font, as Qt does with the
// whole set, before such a character can reach a widget.

// Loads the whole set and has Qt list its fonts anew; nothing when the set is
// whole already. `windowFontFile` is a font file the window has registered
// (Qt lists the fonts again when an application font is removed, and the
// window's own are registered again with them). The fonts look as before:
// the window's families come from the same files with the same rules.
void WidenFontSet(const QString& windowFontFile);

// Widens the set, once, when a text the window's fonts may lack is about to
// be shown: when a window other than `mainWindow` and its menus and tips is
// made or polished (a dialog, a file dialog's names of any script, a message with
// a path), when a key, an input method or a drop brings characters the
// window's fonts do not have, and before a paste (the paste keys, a widget's
// context menu, the middle button) when the clipboard holds such characters.
// Does nothing when the set is whole. A text the program itself sets in the
// main window must keep to characters both window fonts have (WindowFontsCover),
// or call WidenFontSet first: no event tells of it.
void WidenFontSetWhenNeeded(QWidget* mainWindow, const QString& windowFontFile);

// Whether every character of `text` is in both window fonts (the bitmap face
// and its scalable companion), line breaks and tabs apart.
bool WindowFontsCover(const QString& text);
