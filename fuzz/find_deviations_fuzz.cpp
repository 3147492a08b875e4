// Whatever "pasmir.dan" holds, the deviation lookup gives what a plain reading
// of the record format gives: the first record of the field in the size's
// range, checked before its values are used, or "Read beyond end of file" when
// none is there; a failed lookup writes none of the found values. So does the
// lookup of the same file read by blocks through an index of its first records.
//
// Input: byte 0 the side (bit 0), a two-letter query (bit 1) and whether the
// query is instead the field of the first record that follows (bit 2), byte 1
// the grade, bytes 2-3 the letters, byte 4 the size, bytes 5-6 the number of
// leading records of no field, then the rest of the file.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/calc_state.h"
#include "engine/proc.h"
#include "engine/record_value.h"
#include "engine/record_index.h"
#include "engine/record_keys.h"
#include "fuzz/lookup_fuzz.h"

namespace {

struct Expected {
    LookupEnd outcome = LookupEnd::ReadBeyondEnd;
    std::int32_t upper = 0, lower = 0;
    std::size_t offset = 0;  // of the matched record
};

// The record format read plainly, field by field, as written down for the file.
Expected ReadPlainly(const std::vector<std::uint8_t>& file, std::uint8_t hole, const std::string& letter,
                     std::uint8_t grade, std::uint8_t range) {
    for (std::size_t at = 0; at + 16 <= file.size(); at += 16) {
        const std::uint8_t* r = file.data() + at;
        const std::uint8_t length = r[2];
        const bool letterMatches = (length == 1 || length == 2) && length == letter.size() &&
                                   r[3] == static_cast<std::uint8_t>(letter[0]) &&
                                   (length == 1 || r[4] == static_cast<std::uint8_t>(letter[1]));
        if (r[0] != hole || r[1] != grade || !letterMatches || r[5] != range) continue;
        Expected e;
        e.offset = at;
        e.upper = LittleEndian32(r + 8);
        e.lower = LittleEndian32(r + 12);
        const bool inLimits = e.upper >= -100000 && e.upper <= 100000 && e.lower >= -100000 && e.lower <= 100000;
        const bool marked = e.upper == 100000 || e.lower == 100000;
        e.outcome = inLimits && (marked || e.upper >= e.lower) ? LookupEnd::Found : LookupEnd::InvalidRecord;
        return e;
    }
    return {};
}

const std::vector<double> Sizes = SizesAround(ToleranceRangeUpperBounds, {1e-300, 0.001, 0.5, 1.0});

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 7) return 0;
    std::uint8_t hole = data[0] & 1;
    std::uint8_t grade = data[1];
    std::string letter(1, static_cast<char>(data[2]));
    if (data[0] & 2) letter.push_back(static_cast<char>(data[3]));
    double nominal = Sizes[data[4] % Sizes.size()];
    if (nominal > 3150.0) return 0;  // the caller checks the size first
    const std::uint8_t* first = data + 7;
    if ((data[0] & 4) && size >= 7 + 16 && first[0] <= 1 && (first[2] == 1 || first[2] == 2) && first[5] >= 1 &&
        first[5] <= ToleranceRangeUpperBounds.size()) {
        // Matches are rare in random bytes: ask for the field that comes first.
        hole = first[0];
        grade = first[1];
        letter.assign(reinterpret_cast<const char*>(first + 3), first[2]);
        nominal = ToleranceRangeUpperBounds[first[5] - 1];
    }

    // Leading records of no side at all, never matched.
    const std::vector<std::uint8_t> noField = {2, grade, 1, 'H', 0, 1, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0x80};
    const std::vector<std::uint8_t> file = FileOf(LeadingRecords(data[5], data[6], 16), noField, first, size - 7);
    FileMode = FileOpenMode::ReadOnly;
    State.ToleranceFile.Assign(WriteFuzzFile("pasmir.dan", file));
    const Expected expected = ReadPlainly(file, hole, letter, grade, SizeRange(nominal));

    auto checkLookup = [&] {
        std::optional<FoundDeviations> found;
        ToleranceRecord last{};
        CheckOutcome(
            expected.outcome, [&] { found = FindDeviations(State.ToleranceFile, hole, letter, grade, nominal, &last); },
            "pasmir.dan", State.ToleranceFile);
        if (expected.outcome == LookupEnd::Found) {
            // ISO 286 leaves some classes unused up to 1 mm (engine/record_value.h).
            const bool value = expected.upper != 100000 && expected.lower != 100000 &&
                               IsClassUsedAt(hole, letter.data(), static_cast<std::uint8_t>(letter.size()), grade,
                                             DecimalFromDouble(nominal));
            Check(found.has_value() == value);
            if (found) {
                Check(found->Upper == expected.upper && found->Lower == expected.lower);
                Check(found->Tolerance == expected.upper - expected.lower);
                Check(found->Tolerance >= 0 && found->Tolerance <= 200000);
            }
            const ToleranceRecordBytes buffer = EncodeToleranceRecord(last);
            Check(std::memcmp(buffer.data(), file.data() + expected.offset, buffer.size()) == 0);
        } else {
            Check(!found.has_value());
        }
    };
    checkLookup();
    // Read by blocks, as one request reads the build's own file: through the
    // index of its first records, each block checked as it is read.
    const std::vector<Sha256Digest> blocks = BlockDigestsOf(file);
    const std::vector<KeyRun> runs = KeyRunsOf(file, ToleranceKeyOf, ToleranceRecordSize, ToleranceKeyRangeStep());
    State.ToleranceFile.Expect(
        {file.size(), Sha256(file), blocks, {ToleranceKeyOf, ToleranceRecordSize, ToleranceKeyRangeStep(), runs}},
        DataReading::LookedUpBlocks);
    checkLookup();
    return 0;
}
