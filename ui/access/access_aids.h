#pragma once
// The main window for every user: the keyboard alone, a screen reader, a dark
// theme.
class TForm1;

void InstallAccessAids(TForm1& window);
