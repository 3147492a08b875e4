#include <optional>

#include "engine/calc_state.h"
#include "engine/proc.h"
#include "engine/record_keys.h"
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

// The key of a lookup, when any record can match it.
std::optional<std::uint64_t> QueryKey(std::string_view classLetter, std::optional<std::uint8_t> range) {
    if (!range || classLetter.size() > 1) return std::nullopt;
    const std::uint8_t letter = classLetter.empty() ? 0 : static_cast<std::uint8_t>(classLetter[0]);
    return GeneralKey(*range, static_cast<std::uint8_t>(classLetter.size()), letter);
}

// The matched record, now in the record buffer, gives the found values.
void TakeMatchedRecord(RecordFile& file) {
    // A damaged record fails the lookup before its value is used; a sound
    // one (0 to NoGeneralValue) has a negative that cannot overflow.
    if (!IsSoundGeneralRecord(State.GeneralBuffer)) file.RefuseInvalidRecord();
    const std::int32_t deviation = State.GeneralBuffer.Deviation;
    State.FoundUpper = deviation;
    State.FoundLower = -deviation;
    State.ValueFound = deviation != NoGeneralValue ? 1 : 0;
}

}  // namespace

// The file's copy in memory, searched through its index, read as the scan reads
// the file: the record buffer ends with the record the scan would have read
// last, and an incomplete last record that the scan would reach fails it.
void FindGeneralTolerance(std::string_view ClassLetter, double Size) {
    RecordFile& file = State.GeneralFile;
    const RecordSnapshot& copy = file.OpenSnapshot(GeneralRecordSize);
    State.ValueFound = 0;
    const std::optional<std::uint64_t> key = QueryKey(ClassLetter, GeneralSizeRangeOf(State.NominalSizeText, Size));
    const std::optional<std::size_t> match =
        key ? copy.FirstWithKey(*key, GeneralKeyOf, GeneralRecordSize) : std::nullopt;
    GeneralRecordBytes bytes;
    if (match) {
        file.Skip(*match);
        file.Read(bytes.data());
        State.GeneralBuffer = DecodeGeneralRecord(bytes);
        TakeMatchedRecord(file);
    } else {
        const std::size_t records = copy.Size() / GeneralRecordSize;
        if (records > 0) {
            file.Skip(records - 1);
            file.Read(bytes.data());
            State.GeneralBuffer = DecodeGeneralRecord(bytes);
        }
        // An empty file, or an incomplete record after the last whole one:
        // "Read beyond end of file", the file left open.
        if (records == 0 || !file.Eof()) file.Read(bytes.data());
    }
    file.Close();
}

void ScanGeneralTolerance(std::string_view ClassLetter, double Size) {
    RecordFile& file = State.GeneralFile;
    file.Reset(GeneralRecordSize);
    State.ValueFound = 0;
    const std::optional<std::uint8_t> range = GeneralSizeRangeOf(State.NominalSizeText, Size);

    // The end-of-file test follows the read and the match test: at least one
    // record is always read (an empty file is "Read beyond end of file"), and a
    // match in the last record counts.
    GeneralRecordBytes bytes;
    for (;;) {
        file.Read(bytes.data());
        State.GeneralBuffer = DecodeGeneralRecord(bytes);
        if (Matches(State.GeneralBuffer, ClassLetter, range)) {
            TakeMatchedRecord(file);
            break;
        }
        if (file.Eof()) break;
    }
    file.Close();
}
