#pragma once
// A Markdown summary of what the generator built: record counts, the js/JS
// half values and where common fields lie in the file. Printed by
// `pasmir_datagen --notes` for the README's data notes, so that the lists
// there are produced from the tables, never typed.
#include <string>
#include <vector>

#include "engine/records.h"
#include "tolerance_builder.h"

namespace datagen {

std::string DataNotes(const ToleranceFileContents& tolerance, const std::vector<GeneralRecord>& general);

}  // namespace datagen
