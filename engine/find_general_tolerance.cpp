#include <optional>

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

// The matched record gives the found values.
std::optional<FoundDeviations> TakeMatchedRecord(RecordFile& file, const GeneralRecord& record) {
    // A damaged record fails the lookup before its value is used; a sound
    // one (0 to NoGeneralValue) has a negative that cannot overflow.
    if (!IsSoundGeneralRecord(record)) file.RefuseInvalidRecord();
    const std::int32_t deviation = record.Deviation;
    if (deviation == NoGeneralValue) return std::nullopt;
    return FoundDeviations{deviation, -deviation, 2 * deviation};
}

GeneralRecord Kept(GeneralRecord* lastRead, const GeneralRecord& record) {
    if (lastRead != nullptr) *lastRead = record;
    return record;
}

}  // namespace

// The file's copy in memory, searched through its index, read as the scan reads
// the file: the records read end with the record the scan would have read
// last, and an incomplete last record that the scan would reach fails it.
std::optional<FoundDeviations> FindGeneralTolerance(RecordFile& file, std::string_view ClassLetter, double Size,
                                                    GeneralRecord* LastRead, std::string_view SizeText) {
    const RecordSnapshot& copy = file.OpenSnapshot(GeneralRecordSize);
    std::optional<FoundDeviations> found;
    const std::optional<std::uint64_t> key = QueryKey(ClassLetter, GeneralSizeRangeOf(SizeText, Size));
    const std::optional<std::size_t> match =
        key ? copy.FirstWithKey(*key, GeneralKeyOf, GeneralRecordSize) : std::nullopt;
    GeneralRecordBytes bytes;
    if (match) {
        file.Skip(*match);
        file.Read(bytes.data());
        found = TakeMatchedRecord(file, Kept(LastRead, DecodeGeneralRecord(bytes)));
    } else {
        const std::size_t records = copy.Size() / GeneralRecordSize;
        if (records > 0) {
            file.Skip(records - 1);
            file.Read(bytes.data());
            Kept(LastRead, DecodeGeneralRecord(bytes));
        }
        // An empty file, or an incomplete record after the last whole one:
        // "Read beyond end of file", the file left open.
        if (records == 0 || !file.Eof()) file.Read(bytes.data());
    }
    file.Close();
    return found;
}

std::optional<FoundDeviations> ScanGeneralTolerance(RecordFile& file, std::string_view ClassLetter, double Size,
                                                    GeneralRecord* LastRead, std::string_view SizeText) {
    file.Reset(GeneralRecordSize);
    std::optional<FoundDeviations> found;
    const std::optional<std::uint8_t> range = GeneralSizeRangeOf(SizeText, Size);

    // The end-of-file test follows the read and the match test: at least one
    // record is always read (an empty file is "Read beyond end of file"), and a
    // match in the last record counts.
    GeneralRecordBytes bytes;
    for (;;) {
        file.Read(bytes.data());
        const GeneralRecord record = Kept(LastRead, DecodeGeneralRecord(bytes));
        if (Matches(record, ClassLetter, range)) {
            found = TakeMatchedRecord(file, record);
            break;
        }
        if (file.Eof()) break;
    }
    file.Close();
    return found;
}
