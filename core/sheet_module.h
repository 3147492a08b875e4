#pragma once
// The sheet writer that pasmir-calc loads only when it is asked for a file
// (--output): a module of its own, beside the programs, with the window's Qt
// painting in it, so that every other call of pasmir-calc starts without Qt.
// Built and installed together with the programs, so both sides of this call
// are compiled from one source.
#include <string>

#include "core/sheet_content.h"

// The module's path from the directory of the executable that loads it. A
// directory of its own: a shared object right in lib/pasmir would make the
// Debian package run ldconfig, which is for public libraries only.
inline constexpr const char* SheetModulePath = "modules/pasmir-sheet.so";
// Its one entry point, of type SheetModuleEntry.
inline constexpr const char* SheetModuleEntryName = "pasmir_write_sheet";

// Writes the sheet to Path (format by extension, atomically); false with
// Failure set to why not, in one English phrase.
using SheetModuleEntry = bool (*)(const SheetContent& Sheet, const std::string& Path, std::string& Failure);
