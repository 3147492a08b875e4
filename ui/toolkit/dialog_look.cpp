/*
 * Gives a new window its look in one pass, the application style first because the later steps
 * build on it.
 */
#include "ui/toolkit/dialog_look.h"

#include <QPalette>
#include <QWidget>

#include "ui/sheet/app_font.h"

// The window must be heap-allocated, as closing deletes it, and shown only afterwards:
// setWindowFlags hides a visible widget.
void UseDialogLook(QWidget* window, Qt::WindowFlags flags, const QString& title, int clientWidth,
                   int clientHeight) {
    UseApplicationStyle();
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Closing the main window ends the program even while this one is open.
    window->setAttribute(Qt::WA_QuitOnClose, false);
    window->setWindowFlags(flags);
    window->setWindowTitle(title);
    window->setFont(AppFont(8));
    // Copied after the style is set, which can change the palette's button colour.
    QPalette buttonFace = window->palette();
    buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
    window->setPalette(buttonFace);
    window->setAutoFillBackground(true);
    window->setFixedSize(clientWidth, clientHeight);
}
