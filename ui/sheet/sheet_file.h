#pragma once
// The sheet written to a file, the format chosen by the file's extension
// (.svg, .png, .pdf, in any case). The file is written under a temporary name
// in its directory, flushed to the disk and then renamed over the name asked
// for: a failed or interrupted save leaves no half file and keeps an older one.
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

// The look's font draws the texts of the PNG, which agrees with the screen
// pixel for pixel; the vector formats take the window font's scalable face.
SheetWriteOutcome WriteSheetFile(const QString& Path, const SheetContent& Sheet, const DiagramLook& Look);
