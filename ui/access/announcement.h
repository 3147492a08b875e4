#pragma once
// Telling a screen reader what a command has just done, as a polite live
// region of a web page would: the outcome is spoken once, the focus stays
// where it is and nothing changes on the screen.
class QString;
class QWidget;

// Announces `text` for `window` (the main window or a dialog of it). Each
// call is heard, also when its text is the same as the last one's.
void Announce(QWidget& window, const QString& text);

// The last text announced for `window`, empty before the first.
QString LastAnnouncement(const QWidget& window);
