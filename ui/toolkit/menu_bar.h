#pragma once
class QMainWindow;
class QMenuBar;

// The window's menu bar, made without asking Qt's image plugins anything. A
// menu bar prepares the icon of its overflow button when it is made, and
// reading that built-in PNG makes Qt scan every image-format and icon-engine
// plugin installed (GIF, ICO, JPEG, SVG, ...), although the button is shown
// only when the menu does not fit and this program reads no image file. The
// icon is read when the button is first drawn instead; the plugins stay
// available to whatever reads an image later.
QMenuBar* CreateMenuBar(QMainWindow* window);

class TForm1;

// "Wyniki" on the window's bar, after its other items: "Kopiuj wyniki",
// "Kopiuj oznaczenie", "Zapisz…" and "Drukuj…", enabled while the panel shows
// results, each beside its key. The keys themselves are the window's (Ctrl+C,
// Ctrl+Shift+C, Ctrl+S, Ctrl+P), so that they work with the menu closed.
void AddResultsMenu(TForm1& window);
