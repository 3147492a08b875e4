#pragma once
// What the results give to a drawing or a report: the callout copied
// ("Kopiuj oznaczenie", Ctrl+Shift+C), the sheet of results saved as SVG, PNG
// or PDF ("Zapisz…") and printed ("Drukuj…", Ctrl+P). The items sit in the
// result panel's context menu, "Zapisz…" also in the diagram's; the window
// gains no control.
#include <QString>
#include <functional>

#include "core/sheet_content.h"
#include "ui/sheet/window_sheet_module.h"

class QMenu;
class QWidget;
class TForm1;

// The shortcuts and the diagram's context menu; called once by the window's constructor.
void InstallSheetActions(TForm1& Window);

// Adds the three items to the result panel's context menu, enabled while the
// window's panel shows results.
void AddSheetItems(QMenu& Menu, TForm1& Window);

// The sheet of what the window shows now: the panel's results and the diagram
// as it is drawn (while the diagram is closed, as it would be drawn when opened).
SheetContent ShownSheet(const TForm1& Window);

// Each does nothing while the panel is empty. Saving and printing load their
// module (ui/sheet/window_sheet_module.h) first; a module that cannot be
// loaded is reported in the error box, and nothing is asked or written.
void CopyCallout(const TForm1& Window);
void SaveSheet(TForm1& Window);

// The save "Zapisz…" makes, for a sheet of either kind (the chain dialog's
// "Zapisz wyniki…" saves through it too): the module loaded, the file dialog
// "Zapisz wyniki" over Owner offering Suggested (or the chooser below), Write
// called with the module and the name chosen, and a file that could not be
// written named in the error box with the reason.
using SheetWriter = std::function<SheetWriteOutcome(const WindowSheetCalls& Module, const QString& Path)>;
void SaveSheetAs(QWidget& Owner, const QString& Suggested, const SheetWriter& Write);
void PrintSheetOfWindow(TForm1& Window);

// The dialogs, replaceable so that the tests take the rest of the way as the
// user does: a chooser of the file name (an empty name: cancelled) and one that
// sets the printer up (false: cancelled).
// PrinterChooser comes with the module, which runs it.
using SavePathChooser = std::function<QString(const QString& SuggestedName)>;
void SetSavePathChooser(SavePathChooser Chooser);  // an empty function: the file dialog again
void SetPrinterChooser(PrinterChooser Chooser);    // an empty function: the print dialog again
