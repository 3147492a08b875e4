#include "general_builder.h"

namespace datagen {

std::vector<GeneralRecord> BuildGeneralFile(const IsoTables& tables) {
    constexpr Tenths TenthsPerMicrometre = 10;
    std::vector<GeneralRecord> records;
    for (std::size_t c = 0; c < GeneralClasses().size(); ++c) {
        for (std::size_t range = 0; range < GeneralRangeCount; ++range) {
            GeneralRecord record;
            record.ClassLetterLength = 1;
            record.ClassLetter = GeneralClasses()[c];
            record.RangeIndex = static_cast<std::uint8_t>(range + 1);
            record.Deviation = NoGeneralValue;
            // LoadIsoTables has made sure that a value is whole micrometres, fits
            // and is not the no-value mark.
            if (const auto& value = tables.General[range][c])
                record.Deviation = static_cast<std::int32_t>(*value / TenthsPerMicrometre);
            records.push_back(record);
        }
    }
    return records;
}

}  // namespace datagen
