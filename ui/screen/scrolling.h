#pragma once
// The window on a screen too small for it: the window grows only as far as the
// free area of its screen, and the client area scrolls within it. Where the
// window fits, it is exactly the client below the menu bar, as if nothing held it.
#include <QSize>

class QWidget;
class QMainWindow;

// A frameless scroll area holding `client` at its own fixed size; it becomes the
// window's central widget.
QWidget* ScrollingHolder(QWidget* client);

// Gives the window the fixed size `wanted` (menu bar and client), or, when that
// would not fit the free area of its screen, that area's height with a vertical
// scroll bar beside the client. The window keeps the wanted size in mind and
// fits it again when it is shown, when its frame becomes known and when its
// screen changes. A window whose lower part lies beyond the free area is moved
// up (never above it) where the platform lets a program move its windows.
void FitToScreen(QMainWindow& window, QSize wanted);

// Moves the window up until its frame ends where its screen's free area ends,
// but never above that area's top, where its title bar stays within reach.
void KeepOnScreen(QWidget& window);

// While the window scrolls, Up and Down on `control` (a push button, which
// would move the focus with them) scroll the window a step instead. The keys
// no control uses (PageUp, PageDown, Home, End, the arrows on a button) scroll
// it always; a client that grows is scrolled to show what it gained.
void LetArrowsScroll(QMainWindow& window, QWidget& control);
