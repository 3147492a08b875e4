#pragma once
// Copying the result panel as plain text: Ctrl+C in the main window and the
// panel's context menu "Kopiuj wyniki". A line edit with selected text keeps
// its own Ctrl+C; an empty panel copies nothing.
class RecordingSink;
class TForm1;

// Binds the shortcut and the context menu; called once by the window's constructor.
void InstallResultCopy(TForm1& Window);

// What the compute command last put on the panel (compute.cpp keeps it).
RecordingSink& ResultsOnPanel();

// The panel shows the values of a computation.
bool PanelShowsResults();

// Puts the panel's results on the clipboard; leaves the clipboard alone when
// the panel shows nothing.
void CopyResults();
