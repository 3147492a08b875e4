#include "python/module_location.h"

#include <dlfcn.h>
#include <filesystem>
#include <system_error>

#include "engine/executable_dir.h"

namespace {

// An address inside this shared object, for the loader to name the object by.
const char Anchor = 0;

std::string RealPath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::canonical(path, error);
    return error ? std::string() : resolved.string();
}

}  // namespace

std::string DataDirectoryFrom(const std::string& moduleFile, const std::string& relativeDirectory) {
    const std::string moduleDirectory = DirectoryOf(RealPath(moduleFile));
    if (moduleDirectory.empty()) return {};
    // The module's directory has no symbolic link left, so ".." is its parent.
    std::string directory = (std::filesystem::path(moduleDirectory) / relativeDirectory).lexically_normal().string();
    if (directory.back() != '/') directory += '/';
    return directory;
}

std::string LoadedObjectPath() {
    Dl_info info{};
    if (::dladdr(&Anchor, &info) == 0 || info.dli_fname == nullptr) return {};
    return info.dli_fname;
}
