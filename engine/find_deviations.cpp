#include <cstring>
#include <optional>
#include <span>
#include <stdexcept>

#include "engine/proc.h"
#include "engine/record_keys.h"
#include "engine/record_value.h"
#include "engine/wybor_zakresu.h"

namespace {

// The four match tests (side, grade, letter string, range) on the raw record,
// made at once: the query is keyed as a record of its own fields would be
// (ToleranceKeyOf, the key the build's index is made with), and a record
// matches when its key is the query's. The length byte takes part, so a record
// whose length is 0 or above 2 never matches, and no byte beyond the record's
// two letter bytes is looked at.
class RecordMatcher {
public:
    RecordMatcher(std::uint8_t hole, std::string_view letter, std::uint8_t grade, std::uint8_t range) {
        // A query letter of no or of more than two characters, or a size that
        // has no range, is the letter or range of no record.
        possible_ = !letter.empty() && letter.size() <= 2 && range != 0;
        if (!possible_) return;
        const std::uint8_t head[8] = {hole,
                                      grade,
                                      static_cast<std::uint8_t>(letter.size()),
                                      static_cast<std::uint8_t>(letter[0]),
                                      static_cast<std::uint8_t>(letter.size() == 2 ? letter[1] : 0),
                                      range,
                                      0,
                                      0};
        ToleranceKeyOf(head, key_);
    }

    bool Matches(const std::uint8_t* record) const {
        std::uint64_t key = 0;
        return possible_ && ToleranceKeyOf(record, key) && key == key_;
    }

    // Whether any record can match, and the key of the records that do.
    bool Possible() const { return possible_; }
    std::uint64_t Key() const { return key_; }

private:
    bool possible_ = false;
    std::uint64_t key_ = 0;
};

// The record the lookup matched gives the found values, as ISO 286 reads it at
// the size looked up (engine/record_value.h); the file is closed.
std::optional<FoundDeviations> TakeMatchedRecord(RecordFile& file, const ToleranceRecord& record, double size,
                                                 std::string_view sizeText) {
    // A damaged record fails the lookup before any of its values is used.
    if (!IsSoundToleranceRecord(record)) file.RefuseInvalidRecord();
    file.Close();
    const RecordValue value = ValueOfRecord(record, ExactSizeOf(sizeText, size));
    if (!value.Found) return std::nullopt;
    // Taken in 64 bits; a sound record's difference, at most 2 * DeviationLimit,
    // fits the field.
    return FoundDeviations{record.Upper, record.Lower,
                           static_cast<std::int32_t>(std::int64_t{record.Upper} - record.Lower), value.HalfTenths};
}

// Every record read is handed to the caller's LastRead, when it gave one.
void Keep(ToleranceRecord* lastRead, const ToleranceRecord& record) {
    if (lastRead != nullptr) *lastRead = record;
}

}  // namespace

// The file's copy in memory, searched through its index, read as the scan reads
// the file: the records read end with the record the scan would have read
// last, and a missing record fails with the same error, the file left open.
std::optional<FoundDeviations> FindDeviations(RecordFile& file, std::uint8_t Hole, std::string_view Letter,
                                              std::uint8_t Grade, double Size, ToleranceRecord* LastRead,
                                              std::string_view SizeText) {
    const RecordSnapshot& copy = file.OpenSnapshot(ToleranceRecordSize);
    const RecordMatcher matcher(Hole, Letter, Grade, SizeRangeOf(SizeText, Size));
    const std::optional<std::size_t> match =
        matcher.Possible() ? copy.FirstWithKey(matcher.Key(), ToleranceKeyOf, ToleranceRecordSize)
                           : std::nullopt;
    ToleranceRecordBytes bytes;
    if (!match) {
        const std::size_t records = copy.Size() / ToleranceRecordSize;
        if (records > 0) {
            file.Skip(records - 1);
            file.Read(bytes.data());
            Keep(LastRead, DecodeToleranceRecord(bytes));
        }
        file.Read(bytes.data());  // nothing whole is left: "Read beyond end of file"
        throw std::logic_error("a record was read beyond the last one");
    }
    file.Skip(*match);
    file.Read(bytes.data());
    const ToleranceRecord record = DecodeToleranceRecord(bytes);
    Keep(LastRead, record);
    return TakeMatchedRecord(file, record, Size, SizeText);
}

std::optional<FoundDeviations> ScanDeviations(RecordFile& file, std::uint8_t Hole, std::string_view Letter,
                                              std::uint8_t Grade, double Size, ToleranceRecord* LastRead,
                                              std::string_view SizeText) {
    file.Reset(ToleranceRecordSize);
    const RecordMatcher matcher(Hole, Letter, Grade, SizeRangeOf(SizeText, Size));

    // No end-of-file test: the file holds every combination, and a missing one
    // ends the lookup with "Read beyond end of file", the file left open until
    // the next lookup reopens it. Nothing but the records read is told then.
    // The records are read in file order, a buffer-full at a time.
    ToleranceRecordBytes last;
    bool anyRead = false;
    bool found = false;
    try {
        while (!found) {
            const std::span<const std::uint8_t> records = file.PeekRecords();
            const std::size_t count = records.size() / ToleranceRecordSize;
            std::size_t read = 0;
            const std::uint8_t* record = nullptr;
            while (read < count && !found) {
                record = records.data() + ToleranceRecordSize * read++;
                found = matcher.Matches(record);
            }
            std::memcpy(last.data(), record, last.size());
            anyRead = true;
            file.Skip(read);
        }
    } catch (const InOutError&) {
        if (anyRead) Keep(LastRead, DecodeToleranceRecord(last));
        throw;
    }
    const ToleranceRecord record = DecodeToleranceRecord(last);
    Keep(LastRead, record);
    return TakeMatchedRecord(file, record, Size, SizeText);
}
