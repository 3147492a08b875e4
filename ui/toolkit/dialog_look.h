#pragma once
// The program's look for a window it opens over the main window (the About
// window, the fit finder): the application style and window font, the button
// face behind the controls, a fixed client size, destroyed when it closes, and
// never keeping the program running once the main window has closed.
#include <QString>
#include <Qt>

class QWidget;

void UseDialogLook(QWidget* window, Qt::WindowFlags flags, const QString& title, int clientWidth,
                   int clientHeight);
