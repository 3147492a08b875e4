#include "engine/calc_state.h"
#include "engine/proc.h"
#include "engine/wybor_zakresu.h"

namespace {

// The class string has room for one character; a longer length byte is malformed
// and matches nothing rather than being read beyond the record.
bool ClassMatches(const GeneralRecord& record, std::string_view classLetter) {
    if (record.ClassLetterLength > 1) return false;
    if (record.ClassLetterLength != classLetter.size()) return false;
    return record.ClassLetterLength == 0 || record.ClassLetter == classLetter[0];
}

bool Matches(const GeneralRecord& record, std::string_view classLetter, std::optional<std::uint8_t> range) {
    return range.has_value() && record.RangeIndex == *range && ClassMatches(record, classLetter);
}

}  // namespace

void FindGeneralTolerance(std::string_view ClassLetter, double Size) {
    RecordFile& file = State.GeneralFile;
    file.Reset(GeneralRecordSize);
    State.ValueFound = 0;
    const std::optional<std::uint8_t> range = GeneralSizeRange(Size);

    // The end-of-file test follows the read and the match test: at least one
    // record is always read (an empty file is "Read beyond end of file"), and a
    // match in the last record counts.
    GeneralRecordBytes bytes;
    for (;;) {
        file.Read(bytes.data());
        State.GeneralBuffer = DecodeGeneralRecord(bytes);
        if (Matches(State.GeneralBuffer, ClassLetter, range)) {
            // A damaged record fails the lookup before its value is used; a sound
            // one (0 to NoGeneralValue) has a negative that cannot overflow.
            if (!IsSoundGeneralRecord(State.GeneralBuffer)) file.RefuseInvalidRecord();
            const std::int32_t deviation = State.GeneralBuffer.Deviation;
            State.FoundUpper = deviation;
            State.FoundLower = -deviation;
            State.ValueFound = deviation != NoGeneralValue ? 1 : 0;
            break;
        }
        if (file.Eof()) break;
    }
    file.Close();
}
