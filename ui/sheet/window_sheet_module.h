#pragma once
// Saving and printing the sheet from the window: a module of its own beside
// the program, loaded at the first "Zapisz…" or "Drukuj…" (or the chain
// dialog's "Zapisz wyniki…", which saves the chain's sheet), so that the
// window starts without Qt's SVG and print support, which only these need. The
// window keeps the diagram's painting routine for its own screen; the module
// links the same routine, compiled from the same source. Built and installed
// with the program, so both sides of this call are compiled from one source.
#include <QString>
#include <functional>

#include "core/sheet_content.h"
#include "ui/sheet/diagram_painter.h"
#include "ui/sheet/sheet_file.h"

class QPrinter;
class QWidget;

// The module's path from the program's directory, beside pasmir-calc's.
inline constexpr const char* WindowSheetModulePath = "modules/pasmir-window-sheet.so";
// Its one entry point, of type WindowSheetModuleEntry. The name carries the
// version of WindowSheetCalls, raised with every change of the calls or of
// what they take: a module of another version (one left from an older build,
// say) has no entry of this name and is refused, with that said, instead of
// being called with the wrong table.
inline constexpr const char* WindowSheetModuleEntryName = "pasmir_window_sheet_v2";

// Sets the printer up as the print dialog does; false: cancelled.
using PrinterChooser = std::function<bool(QPrinter& Printer)>;

struct SheetPrintOutcome {
    bool Chosen = false;   // the printer was set up, not cancelled
    bool Printed = false;
    QString Printer;       // not printed: the output file, or the printer's name when there is none
};

struct WindowSheetCalls {
    // WriteSheetFile.
    SheetWriteOutcome (*Write)(const QString& Path, const SheetContent& Sheet, const SheetLooks& Looks);
    // WriteChainSheetFile.
    SheetWriteOutcome (*WriteChain)(const QString& Path, const ChainSheetContent& Sheet, const SheetLooks& Looks);
    // Asks Chooser, or the print dialog "Drukuj wyniki" over DialogParent when
    // Chooser is empty, for the printer, and prints the sheet in Look (PrintSheet).
    SheetPrintOutcome (*Print)(const SheetContent& Sheet, const DiagramLook& Look, QWidget* DialogParent,
                               const PrinterChooser& Chooser);
};

using WindowSheetModuleEntry = const WindowSheetCalls* (*)();
