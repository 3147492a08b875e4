#include <cstring>

#include "engine/calc_state.h"
#include "engine/proc.h"
#include "engine/wrapping_int.h"
#include "engine/wybor_zakresu.h"

namespace {

// The letter string of a record holds one or two characters; a length of 0
// matches nothing and a length above 2 is malformed, so neither is compared
// (and nothing beyond the record's two letter bytes is ever read).
bool LetterMatches(const ToleranceRecord& record, std::string_view letter) {
    const std::size_t length = record.LetterLength;
    if (length == 0 || length > record.Letter.size()) return false;
    return length == letter.size() && std::memcmp(record.Letter.data(), letter.data(), length) == 0;
}

bool Matches(const ToleranceRecord& record, std::uint8_t hole, std::string_view letter, std::uint8_t grade,
             std::uint8_t range) {
    return record.Hole == hole && record.Grade == grade && LetterMatches(record, letter) &&
           record.RangeIndex == range;
}

}  // namespace

void FindDeviations(std::uint8_t Hole, std::string_view Letter, std::uint8_t Grade, double Size) {
    RecordFile& file = State.ToleranceFile;
    file.Reset(ToleranceRecordSize);
    const std::uint8_t range = SizeRange(Size);

    // No end-of-file test: the file holds every combination, and a missing one
    // ends the lookup with "Read beyond end of file", the file left open until
    // the next lookup reopens it. Nothing of the state below is written then.
    ToleranceRecordBytes bytes;
    do {
        file.Read(bytes.data());
        State.ToleranceBuffer = DecodeToleranceRecord(bytes);
    } while (!Matches(State.ToleranceBuffer, Hole, Letter, Grade, range));

    State.FoundUpper = State.ToleranceBuffer.Upper;
    State.FoundLower = State.ToleranceBuffer.Lower;
    if (State.FoundUpper == NoValue || State.FoundLower == NoValue) {
        State.ValueFound = 0;  // FoundTolerance keeps the last complete record's value
    } else {
        State.ValueFound = 1;
        State.FoundTolerance = WrappingSubtract(State.FoundUpper, State.FoundLower);
    }
    file.Close();
}
