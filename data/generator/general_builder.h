#pragma once
// The 32 records of "t_ogolne.dan": classes f, m, c, v, each in ranges 1..8.
#include <vector>

#include "engine/records.h"
#include "iso_tables.h"

namespace datagen {

std::vector<GeneralRecord> BuildGeneralFile(const IsoTables& tables);

}  // namespace datagen
