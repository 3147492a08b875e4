#pragma once
// Copying the result panel as plain text: Ctrl+C in the main window and the
// panel's context menu "Kopiuj wyniki". A line edit with selected text keeps
// its own Ctrl+C; an empty panel copies nothing.
class TForm1;

// Binds the shortcut and the context menu; called once by the window's constructor.
void InstallResultCopy(TForm1& Window);

// Puts the window's panel's results on the clipboard; leaves the clipboard
// alone when the panel shows nothing.
void CopyResults(const TForm1& Window);
