#pragma once
// The main window with the keyboard alone: Enter presses "Przelicz" from the
// size box, a list or a button of the page (Enter on "Graficznie" presses that
// button), and after "Przelicz" has run the focus waits in the size box for the
// next size, rather than on whatever control follows the button it disabled.
#include <QPointer>
#include <QWidget>

class TForm1;

void InstallKeyboardUse(TForm1& window);

// The results by the keyboard: the menu "Wyniki" on the bar, Ctrl+S saves, and
// the Menu key or Shift+F10 opens the result panel's menu.
void InstallResultKeys(TForm1& window);

// Enter on the focused button clicks it (the About window's "Zamknij").
class QAbstractButton;
void InstallEnterClicks(QAbstractButton& button);

// While alive, remembers the control that has the focus; when it ends (a modal
// box has closed) the control gets the focus back if it can still take it.
class FocusReturn {
public:
    FocusReturn();
    ~FocusReturn();
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

private:
    QPointer<QWidget> control_;
};

// The control that has the focus gets it back when `window` is destroyed
// (the About window, which disables the main window while it is open).
void ReturnFocusWhenDestroyed(QWidget& window);
