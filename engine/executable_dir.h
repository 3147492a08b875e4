#pragma once
// Where the running program lies. The data files are read from beside the
// executable, so its directory is taken from the executable's own path as the
// operating system gives it, byte for byte: a directory whose name is not valid
// in any text encoding must still be found.
#include <string>

// Keeps argv[0] for systems where the executable's path cannot be read from the
// process itself; call it first thing in main().
void RememberArgv0(const char* argv0);

// The directory of the running executable with a trailing '/', symbolic links
// resolved, or an empty text when it cannot be told. Never the working
// directory or the root directory taken as a guess.
std::string ExecutableDirectory();

// The directory of the running executable as the system itself tells it
// (/proc/self/exe), with a trailing '/', or an empty text: never from argv[0],
// which whoever starts the program may set to any path. For loading code,
// which nothing else vouches for (the data files have their digests).
std::string ExecutableDirectoryFromSystem();

// The directory part of an absolute path, with its trailing '/' ("/a/b/x" gives
// "/a/b/"); empty for a path that is not absolute.
std::string DirectoryOf(const std::string& absolutePath);
