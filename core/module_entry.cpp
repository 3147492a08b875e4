#include "core/module_entry.h"

#include <dlfcn.h>

#include "engine/executable_dir.h"

void* LoadModuleEntry(const char* RelativePath, const char* EntryName, std::string& Failure) {
    // Only where the system says the executable lies: argv[0] may name any
    // directory, and a module planted there would run as the program.
    const std::string directory = ExecutableDirectoryFromSystem();  // with its trailing '/'
    if (directory.empty()) {
        Failure = std::string("cannot tell the program's own directory to find ") + RelativePath;
        return nullptr;
    }
    const std::string path = directory + RelativePath;
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* error = dlerror();
        Failure = error != nullptr ? std::string(error) : path + ": cannot be loaded";
        return nullptr;
    }
    void* entry = dlsym(module, EntryName);
    if (entry == nullptr) Failure = path + " has no entry point " + EntryName;
    return entry;
}
