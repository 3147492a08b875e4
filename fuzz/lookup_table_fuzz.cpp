// Whatever a data file holds and however it changes between lookups, a lookup
// through the file's copy in memory gives exactly what the plain scan of the
// file on disk gives: the same found values, last record read, open state and
// error (number and text), lookup after lookup.
//
// Input: byte 0 the file (bit 0: the general file), the number of lookups
// (bits 1-3, plus one) and whether the file is opened for writing only, which
// opens it but fails its reads (bit 4); then six bytes per lookup: side, grade, two letters, a
// size, and flags (bit 0 a two-letter query, bit 1 the class of no letter, bits
// 2-3 how the file changes before the lookup, bit 4 ask for the field of the
// record the size byte points at); then the file.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/calc_state.h"
#include "engine/proc.h"
#include "fuzz/lookup_fuzz.h"
#include "tests/support/lookup_outcome.h"

namespace {


const std::vector<double> ToleranceSizes = SizesAround(ToleranceRangeUpperBounds, {1e-300, 0.001, 0.5, 1.0});
const std::vector<double> GeneralSizes = SizesAround(GeneralRangeUpperBounds, {0.5, 0.4999, 4000.5, 1e9});

constexpr std::size_t QueryBytes = 6;

// The file changed in one of four ways: kept, one byte changed, cut short, or
// a record copied to its end.
void Change(std::vector<std::uint8_t>& file, int how, std::uint8_t where, std::size_t recordSize) {
    if (file.empty()) return;
    const std::size_t at = where * file.size() / 256;
    switch (how) {
        case 1: file[at] ^= static_cast<std::uint8_t>(where | 1); break;
        case 2: file.resize(at); break;
        case 3: file.insert(file.end(), file.begin(), file.begin() + std::min(recordSize, file.size())); break;
        default: break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const bool general = data[0] & 1;
    const std::size_t lookups = ((data[0] >> 1) & 7) + 1;
    if (size < 1 + lookups * QueryBytes) return 0;
    const std::uint8_t* queries = data + 1;
    std::vector<std::uint8_t> file(data + 1 + lookups * QueryBytes, data + size);
    const std::size_t recordSize = general ? GeneralRecordSize : ToleranceRecordSize;

    FileMode = (data[0] & 16) ? FileOpenMode::WriteOnly : FileOpenMode::ReadOnly;
    ResetCalcState();
    RecordFile& bound = general ? State.GeneralFile : State.ToleranceFile;
    bound.Assign(WriteFuzzFile(general ? "t_ogolne.dan" : "pasmir.dan", file));

    for (std::size_t i = 0; i < lookups; ++i) {
        const std::uint8_t* q = queries + i * QueryBytes;
        const std::uint8_t flags = q[5];
        const int how = (flags >> 2) & 3;
        if (how != 0) {
            Change(file, how, q[4], recordSize);
            WriteFuzzFile(general ? "t_ogolne.dan" : "pasmir.dan", file);
        }
        std::uint8_t hole = q[0] & 1;
        std::uint8_t grade = q[1];
        std::string letter(1, static_cast<char>(q[2]));
        if (flags & 1) letter.push_back(static_cast<char>(q[3]));
        if (flags & 2) letter.clear();
        double nominal = general ? GeneralSizes[q[4] % GeneralSizes.size()] : ToleranceSizes[q[4] % ToleranceSizes.size()];
        const std::size_t records = file.size() / recordSize;
        if ((flags & 16) && records > 0) {
            // Matches are rare in random bytes: ask for the field of a record.
            const std::uint8_t* r = file.data() + (q[4] % records) * recordSize;
            if (general) {
                letter.assign(reinterpret_cast<const char*>(r + 1), std::min<std::uint8_t>(r[0], 1));
                if (r[2] >= 1 && r[2] <= GeneralRangeUpperBounds.size()) nominal = GeneralRangeUpperBounds[r[2] - 1];
            } else {
                hole = r[0];
                grade = r[1];
                letter.assign(reinterpret_cast<const char*>(r + 3), std::min<std::uint8_t>(r[2], 2));
                if (r[5] >= 1 && r[5] <= ToleranceRangeUpperBounds.size()) nominal = ToleranceRangeUpperBounds[r[5] - 1];
            }
        }
        if (!general && nominal > 3150.0) continue;  // the caller checks the size first

        const LookupOutcome scan = general ? LookupOutcomeOf(Lookup(ScanGeneralTolerance, letter, nominal))
                                           : LookupOutcomeOf(Lookup(ScanDeviations, hole, letter, grade, nominal));
        bound.Close();
        const LookupOutcome table = general ? LookupOutcomeOf(Lookup(FindGeneralTolerance, letter, nominal))
                                            : LookupOutcomeOf(Lookup(FindDeviations, hole, letter, grade, nominal));
        Check(table == scan);
    }
    ResetCalcState();
    return 0;
}
