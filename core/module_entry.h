#pragma once
// The entry point of a module that ships beside the running executable, for
// code a program loads only when a user first asks for it.
#include <string>

// Opens RelativePath (e.g. "modules/x.so") under the executable's own
// directory and gives its entry point EntryName, or nullptr with Failure set
// to why not, in one English phrase that names the file. Only that file: a
// path with a "/" is opened as it stands, never looked for through the library
// path or the working directory, and a program that cannot learn its own
// directory from the system (without /proc, the path it was started by is
// not taken) opens nothing. The module stays loaded until the program ends (Qt's
// plugins and threads may outlive a call into it).
void* LoadModuleEntry(const char* RelativePath, const char* EntryName, std::string& Failure);
