// Whatever "t_ogolne.dan" holds, the general-tolerance lookup gives what a plain
// reading of the record format gives: the first record of the class in the
// size's range, checked before its value is used; no value when the file ends
// with a whole record first; "Read beyond end of file" when it is empty or ends
// in an incomplete record that the search reaches.
//
// Input: byte 0 the class letter, byte 1 the query's length (0, 1 or 2 in its
// low bits) and whether the query is instead the class and range of the first
// record that follows (bit 7), byte 2 the size, bytes 3-4 the number of leading
// records of no range, then the rest of the file.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/calc_state.h"
#include "engine/proc.h"
#include "fuzz/lookup_fuzz.h"

namespace {

struct Expected {
    LookupEnd outcome = LookupEnd::ReadBeyondEnd;
    std::int32_t deviation = 0;
    std::size_t offset = 0;  // of the record read last
};

// The record format read plainly: a record at a time, the end of the file
// tested after each record that does not match.
Expected ReadPlainly(const std::vector<std::uint8_t>& file, const std::string& classLetter,
                     std::optional<std::uint8_t> range) {
    for (std::size_t at = 0;; at += 12) {
        if (at + 12 > file.size()) return {LookupEnd::ReadBeyondEnd, 0, at};
        const std::uint8_t* r = file.data() + at;
        const bool classMatches = r[0] <= 1 && r[0] == classLetter.size() &&
                                  (r[0] == 0 || r[1] == static_cast<std::uint8_t>(classLetter[0]));
        if (range && r[2] == *range && classMatches) {
            const std::int32_t deviation = LittleEndian32(r + 4);
            const bool sound = deviation >= 0 && deviation <= 10000;
            return {sound ? LookupEnd::Found : LookupEnd::InvalidRecord, deviation, at};
        }
        if (at + 12 == file.size()) return {LookupEnd::NoRecord, 0, at};
    }
}

const std::vector<double> Sizes =
    SizesAround(GeneralRangeUpperBounds, {-1.0, 0.0, std::nextafter(GeneralRangeLowerBound, 0.0),
                                          GeneralRangeLowerBound, 5000.0, 1e300});

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5) return 0;
    std::string classLetter((data[1] & 0x7F) % 3, static_cast<char>(data[0]));
    double nominal = Sizes[data[2] % Sizes.size()];
    const std::uint8_t* first = data + 5;
    if ((data[1] & 0x80) && size >= 5 + 12 && first[0] <= 1 && first[2] >= 1 &&
        first[2] <= GeneralRangeUpperBounds.size()) {
        // Matches are rare in random bytes: ask for the class that comes first.
        classLetter.assign(reinterpret_cast<const char*>(first + 1), first[0]);
        nominal = GeneralRangeUpperBounds[first[2] - 1];
    }

    // Leading records of range 0, which no size has.
    const std::vector<std::uint8_t> noRange = {1, static_cast<std::uint8_t>(data[0]), 0, 0, 0xFF, 0xFF, 0xFF, 0xFF,
                                               0, 0, 0, 0};
    const std::vector<std::uint8_t> file = FileOf(LeadingRecords(data[3], data[4], 12), noRange, data + 5, size - 5);
    FileMode = FileOpenMode::ReadOnly;
    State.GeneralFile.Assign(WriteFuzzFile("t_ogolne.dan", file));
    const Expected expected = ReadPlainly(file, classLetter, GeneralSizeRange(nominal));

    std::optional<FoundDeviations> found;
    GeneralRecord last{};
    CheckOutcome(
        expected.outcome, [&] { found = FindGeneralTolerance(State.GeneralFile, classLetter, nominal, &last); },
        "t_ogolne.dan", State.GeneralFile);

    if (expected.outcome == LookupEnd::Found) {
        Check(found.has_value() == (expected.deviation != 10000));
        if (found) Check(found->Upper == expected.deviation && found->Lower == -expected.deviation);
    } else {
        Check(!found.has_value());
    }
    if (expected.outcome != LookupEnd::ReadBeyondEnd) {
        const GeneralRecordBytes buffer = EncodeGeneralRecord(last);
        Check(std::memcmp(buffer.data(), file.data() + expected.offset, buffer.size()) == 0);
    }
    return 0;
}
