#pragma once
// The sheet, a fit's results or a chain's, written to a file, the format
// chosen by the file's extension (.svg, .png, .pdf, in any case). The file is
// written under a temporary name in its directory, synced to the disk and
// then renamed over the name asked for, and the directory synced: a failed or
// interrupted save (a failed sync among them) leaves no half file and keeps an
// older one. The name itself is replaced: a symbolic link of that name is
// never followed to another file.
#include <QString>
#include <optional>

#include "core/sheet_content.h"
#include "ui/sheet/diagram_painter.h"

enum class SheetFormat { Svg, Png, Pdf };

std::optional<SheetFormat> SheetFormatOf(const QString& Path);

struct SheetWriteOutcome {
    bool Written = false;
    bool UnknownFormat = false;  // the extension names none of the three formats
    QString Reason;              // why it was not written, from the system, in English
};

// The looks a sheet is drawn in: the window's own for the PNG, which agrees
// with the screen pixel for pixel, and the same with the window font's
// scalable face (ScalableLook) for the vector formats. Both are given by the
// caller, whose window font they are: a module that writes the sheet has its
// own copy of the font code, which has not read the window's font files.
struct SheetLooks {
    DiagramLook Screen;
    DiagramLook Scalable;
};

SheetWriteOutcome WriteSheetFile(const QString& Path, const SheetContent& Sheet, const SheetLooks& Looks);

// The chain's sheet, through the same formats, looks and writing.
SheetWriteOutcome WriteChainSheetFile(const QString& Path, const ChainSheetContent& Sheet, const SheetLooks& Looks);
