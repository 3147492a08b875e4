#pragma once
class QMainWindow;
class QMenuBar;

// The window's menu bar, created without loading Qt's image-format plugins.
// A menu bar prepares the icon of its overflow button when it is made, and
// reading that built-in PNG makes Qt load and ask every image plugin installed
// (GIF, ICO, JPEG with its library, ...), although this program never reads an
// image file. The plugins stay available: whatever reads an image later loads
// the ones it needs then. It works when nothing has asked for image formats
// before, as at start-up.
QMenuBar* CreateMenuBar(QMainWindow* window);
