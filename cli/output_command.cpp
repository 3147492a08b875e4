#include "cli/output_command.h"

#include <dlfcn.h>

#include "core/sheet_module.h"
#include "engine/executable_dir.h"

namespace {

// The module beside the executable, never one found through the library path
// or the working directory: a path with a "/" is opened as it stands.
SheetModuleEntry LoadSheetModule(std::string& failure) {
    const std::string path = ExecutableDirectory() + "/" + SheetModulePath;
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* error = dlerror();
        failure = "cannot load the drawing module: " + std::string(error != nullptr ? error : path);
        return nullptr;
    }
    // The module stays loaded until the program ends: Qt's plugins and threads
    // may outlive the call.
    auto entry = reinterpret_cast<SheetModuleEntry>(dlsym(module, SheetModuleEntryName));
    if (entry == nullptr) failure = "cannot load the drawing module: " + path + " has no entry point";
    return entry;
}

}  // namespace

std::string WriteOutputSheet(const CalcCommand& Command, const ComputedResult& Result, std::string_view Separator) {
    if (!Result.ShowsAnything()) return {};
    std::string failure;
    const SheetModuleEntry write = LoadSheetModule(failure);
    if (write == nullptr) return "pasmir-calc: " + failure;
    const SheetContent sheet = SheetOfComputation(Result, Command.Request.SizeText, Separator);
    if (write(sheet, Command.OutputPath, failure)) return {};
    return "pasmir-calc: cannot write " + Command.OutputPath + ": " + failure;
}
