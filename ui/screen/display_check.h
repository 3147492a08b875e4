#pragma once
// Starting the window toolkit where no display can be reached. Qt ends such a
// start with a fatal message about its platform plugins and an abort (exit
// status 134, perhaps a core file); the program says in one line what is
// missing and exits with status 1 instead.

// Called just before the application object is made and just after: in
// between, Qt's messages are held back, and the fatal one ends the program.
// The messages held back are passed on when the start succeeds.
void BeginToolkitStart();
void EndToolkitStart();

// The one line printed (and the exit status) when no display can be reached.
inline constexpr const char* kNoDisplayMessage =
    "pasmir: no display to open the window on: neither an X server (DISPLAY) nor a "
    "Wayland compositor (WAYLAND_DISPLAY, with the package qt6-wayland) can be reached\n";
inline constexpr int kNoDisplayExitStatus = 1;
