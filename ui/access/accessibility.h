#pragma once
// What a screen reader reads of the windows: every input named by what it
// holds in the current mode, every result value by its side, caption and
// figure, the result panel in its reading order, the diagram described by its
// zones and the About window as a dialog.
class TForm1;

// Installs the interfaces for the window's controls and names the inputs;
// before the window's accessibility tree is first read.
void InstallAccessibility(TForm1& window);

// Names the four lists for the mode (the tab index) and, in the
// first modes, for the side the radio buttons choose.
void NameTheInputs(TForm1& window, int mode);
