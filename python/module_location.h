#pragma once
// Where the module's data files lie. The module is a shared object loaded by
// the interpreter, so neither the program's executable (the interpreter) nor
// the working directory says anything about them; the module's own file does:
// the data files lie at a fixed place relative to it, the same in every
// prefix the project installs to (and in the build tree, which stages the
// same layout).
#include <string>

// The directory (ending in '/') that `relativeDirectory` names from the
// directory of the absolute file path `moduleFile`, symbolic links of the
// module's path resolved; empty when `moduleFile` cannot be resolved.
std::string DataDirectoryFrom(const std::string& moduleFile, const std::string& relativeDirectory);

// The path of the shared object this function is linked into, as the dynamic
// loader names it; empty when it cannot tell.
std::string LoadedObjectPath();
