#pragma once
// Qt's own texts in Polish, as the program's are: the file and print dialogs,
// a line edit's menu, the buttons of the platform's dialogs and the reasons Qt
// gives for a failure. They come from Debian's qt6-translations-l10n
// (qtbase_pl.qm in Qt's translations directory).

// Installs the translation into the application; false when the file cannot
// be loaded (the texts stay English).
bool LoadQtTranslations();
