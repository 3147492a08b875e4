/*
 * Gathers the sheet's content and hands it to a drawing module loaded at run time. An empty answer
 * means success or nothing to draw.
 */
#include "cli/output_command.h"

#include "core/module_entry.h"
#include "core/sheet_module.h"

std::string WriteOutputSheet(const CalcCommand& Command, const ComputedResult& Result, std::string_view Separator) {
    if (!Result.ShowsAnything()) return {};
    std::string failure;
    // The cast is unchecked: the module's function must have exactly the signature
    // SheetModuleEntry declares.
    const auto write = reinterpret_cast<SheetModuleEntry>(LoadModuleEntry(SheetModulePath, SheetModuleEntryName, failure));
    if (write == nullptr) return "pasmir-calc: cannot load the drawing module: " + failure;
    const SheetContent sheet = SheetOfComputation(Result, Command.Request.SizeText, Separator);
    if (write(sheet, Command.OutputPath, failure)) return {};
    return "pasmir-calc: cannot write " + Command.OutputPath + ": " + failure;
}
