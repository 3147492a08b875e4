// The module the window loads to save and print the sheet. It runs inside the
// window's process, in its application, with the look the window gives it.
#include "ui/sheet/window_sheet_module.h"

#include <QPrintDialog>
#include <QPrinter>
#include <string_view>
#include <type_traits>

#include "ui/sheet/sheet_print.h"

namespace {

bool AskForPrinter(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Drukuj wyniki"));
    return dialog.exec() == QDialog::Accepted;
}

SheetPrintOutcome Print(const SheetContent& Sheet, const DiagramLook& Look, QWidget* DialogParent,
                        const PrinterChooser& Chooser) {
    SheetPrintOutcome outcome;
    QPrinter printer(QPrinter::HighResolution);
    outcome.Chosen = Chooser ? Chooser(printer) : AskForPrinter(printer, DialogParent);
    if (!outcome.Chosen) return outcome;
    outcome.Printed = PrintSheet(printer, Sheet, Look);
    if (!outcome.Printed) {
        outcome.Printer = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    }
    return outcome;
}

constexpr WindowSheetCalls Calls{WriteSheetFile, WriteChainSheetFile, Print};

}  // namespace

extern "C" __attribute__((visibility("default"))) const WindowSheetCalls* pasmir_window_sheet_v2() { return &Calls; }

// The window calls the entry through WindowSheetModuleEntry, by the name
// WindowSheetModuleEntryName: the three must not drift.
static_assert(std::is_same_v<decltype(&pasmir_window_sheet_v2), WindowSheetModuleEntry>);
static_assert(std::string_view(WindowSheetModuleEntryName) == "pasmir_window_sheet_v2");
