// Whatever a small "pasmir.dan" holds, the fit finder gives what a plain
// pairwise scan over the one-class lookups gives: the same fits with the same
// clearances in tenths of a micrometre, in the order of their groups, the same
// error when a class looked at is damaged or a side has no record at all, and
// when nothing qualifies the nearest misses at their true distance. A limit
// keeps the first fits of the full answer.
//
// Input: byte 0 the size, byte 1 the system (bits 0-1), the limit (bits 2-4)
// and whether an incomplete record ends the file (bit 5), bytes 2-5 the window
// (two signed 16-bit numbers of tenths, the second a width), then 8 bytes per
// record: side and letter, grade, range (the size's unless bit 7), upper and
// lower deviation (16 bits each), and marks (bit 0 upper no value, bit 1 lower
// no value, bit 2 a letter length of 0 or 3).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/fit_finder.h"
#include "engine/calc_state.h"
#include "engine/proc.h"
#include "engine/record_file.h"
#include "engine/records.h"
#include "fuzz/lookup_fuzz.h"

namespace {

// Letters of the records: a few of the catalogue's, of both cases, so that
// records meet the classes looked up; the wrong case for a side is never one.
const std::vector<std::string> Letters = {"H", "h", "G", "g", "JS", "js", "ZC", "zc"};

std::vector<double> FinderSizes() {
    std::vector<double> sizes;
    for (const double size : SizesAround(ToleranceRangeUpperBounds, {0.5, 3150.0})) {
        if (IsFinderSize(size)) sizes.push_back(size);
    }
    return sizes;
}

const std::vector<double> Sizes = FinderSizes();

std::vector<std::uint8_t> RecordBytes(const std::uint8_t* in, std::uint8_t range) {
    ToleranceRecord r;
    r.Hole = in[0] & 1;
    const std::string& letter = Letters[(in[0] >> 1) % Letters.size()];
    r.LetterLength = static_cast<std::uint8_t>(letter.size());
    r.Letter = {letter[0], letter.size() == 2 ? letter[1] : 'x'};
    if (in[7] & 4) r.LetterLength = (in[7] & 8) ? 3 : 0;
    r.Grade = static_cast<std::uint8_t>(1 + in[1] % 18);
    r.RangeIndex = (in[2] & 0x80) ? static_cast<std::uint8_t>(1 + in[2] % 41) : range;
    r.Upper = static_cast<std::int16_t>(in[3] | in[4] << 8);
    r.Lower = static_cast<std::int16_t>(in[5] | in[6] << 8);
    if (in[7] & 1) r.Upper = NoValue;
    if (in[7] & 2) r.Lower = NoValue;
    const ToleranceRecordBytes bytes = EncodeToleranceRecord(r);
    return {bytes.begin(), bytes.end()};
}

// One class as the lookup finds it.
struct Looked {
    std::string letter;
    int grade = 0;
    std::int64_t upper = 0, lower = 0;  // tenths
};

enum class SideState { Fine, NoRecord, Damaged };

// Every class of one side from these letters, each by its own lookup.
SideState LookUpSide(std::uint8_t hole, const std::vector<std::string>& letters, double size,
                     std::vector<Looked>& found) {
    bool anyRecord = false;
    for (const std::string& letter : letters) {
        for (int grade = 1; grade <= 18; ++grade) {
            std::optional<FoundDeviations> deviations;
            try {
                deviations = FindDeviations(State.ToleranceFile, hole, letter, static_cast<std::uint8_t>(grade), size);
            } catch (const InOutError& error) {
                if (error.ErrorCode() == IoErrorCode::InvalidRecord) return SideState::Damaged;
                Check(error.ErrorCode() == IoErrorCode::ReadBeyondEnd);
                continue;
            }
            anyRecord = true;
            if (!deviations) continue;
            const auto tenths = [grade](std::int32_t v) { return grade <= 4 ? std::int64_t{v} : std::int64_t{v} * 10; };
            // js and JS: the half unit of ±ITn/2 the lookup adds (engine/record_value.h).
            found.push_back({letter, grade, tenths(deviations->Upper) + deviations->HalfTenths,
                             tenths(deviations->Lower) - deviations->HalfTenths});
        }
    }
    return anyRecord ? SideState::Fine : SideState::NoRecord;
}

struct PlainFit {
    std::int64_t min, max, distance;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 6) return 0;
    const double nominal = Sizes[data[0] % Sizes.size()];
    const std::uint8_t range = SizeRange(nominal);
    FitQuery query;
    query.Size = nominal;
    query.System = static_cast<FitSystem>(data[1] % 3);
    const std::size_t limit = (data[1] >> 2) & 7;
    query.MinTenths = static_cast<std::int16_t>(data[2] | data[3] << 8);
    query.MaxTenths = query.MinTenths + (data[4] | data[5] << 8);
    query.Limit = 0;
    query.AllGrades = true;  // the plain scan below weighs every pair

    std::vector<std::uint8_t> file;
    std::size_t at = 6;
    for (; at + 8 <= size; at += 8) {
        const std::vector<std::uint8_t> record = RecordBytes(data + at, range);
        file.insert(file.end(), record.begin(), record.end());
    }
    if (data[1] & 0x20) {
        file.insert(file.end(), data + at, data + size);
        file.push_back(0);
    }
    ResetCalcState();
    State.ToleranceFile.Assign(WriteFuzzFile("pasmir.dan", file));

    // The plain scan: one lookup per class, then every pair of the systems.
    const bool holeBasis = query.System != FitSystem::ShaftBasis;
    const bool shaftBasis = query.System != FitSystem::HoleBasis;
    const auto sideLetters = [](bool all, bool upper) {
        std::vector<std::string> letters;
        for (const std::string& l : Letters) {
            const bool isUpper = l[0] >= 'A' && l[0] <= 'Z';
            if (isUpper == upper && (all || l == "H" || l == "h")) letters.push_back(l);
        }
        return letters;
    };
    std::vector<Looked> holes, shafts;
    const SideState holeSide = LookUpSide(1, sideLetters(shaftBasis, true), nominal, holes);
    const SideState shaftSide = holeSide == SideState::Fine ? LookUpSide(0, sideLetters(holeBasis, false), nominal, shafts)
                                                            : SideState::Fine;
    std::optional<int> expectedError;
    for (const SideState side : {holeSide, shaftSide}) {
        if (expectedError) break;
        if (side == SideState::Damaged) expectedError = IoErrorCode::InvalidRecord;
        if (side == SideState::NoRecord) expectedError = IoErrorCode::ReadBeyondEnd;
    }

    FitAnswer answer;
    try {
        answer = FindFits(query);
    } catch (const InOutError& error) {
        Check(expectedError.has_value() && error.ErrorCode() == *expectedError);
        return 0;
    }
    Check(!expectedError.has_value());

    std::map<std::string, PlainFit> all;
    for (const Looked& h : holes) {
        for (const Looked& s : shafts) {
            if (!(holeBasis && h.letter == "H") && !(shaftBasis && s.letter == "h")) continue;
            const std::int64_t min = h.lower - s.upper;
            const std::int64_t max = h.upper - s.lower;
            const std::int64_t distance =
                std::max<std::int64_t>(0, query.MinTenths - min) + std::max<std::int64_t>(0, max - query.MaxTenths);
            all[h.letter + std::to_string(h.grade) + "/" + s.letter + std::to_string(s.grade)] = {min, max, distance};
        }
    }
    std::size_t qualifying = 0;
    std::int64_t nearest = -1;
    for (const auto& [text, fit] : all) {
        if (fit.distance == 0) ++qualifying;
        if (nearest < 0 || fit.distance < nearest) nearest = fit.distance;
    }
    Check(answer.Qualified == qualifying);
    Check(answer.Fits.size() == qualifying);
    for (std::size_t i = 0; i < answer.Fits.size(); ++i) {
        const FitCandidate& fit = answer.Fits[i];
        const auto plain = all.find(fit.Text);
        Check(plain != all.end() && plain->second.distance == 0);
        Check(fit.ClearanceMin == plain->second.min && fit.ClearanceMax == plain->second.max);
        if (i == 0) continue;
        const FitCandidate& before = answer.Fits[i - 1];
        Check(before.Group <= fit.Group);
        if (before.Group == fit.Group) {
            Check(before.ToleranceSum() >= fit.ToleranceSum());
            if (before.ToleranceSum() == fit.ToleranceSum()) Check(before.Text < fit.Text);
        }
    }
    if (qualifying == 0) {
        Check(answer.Misses.size() == std::min(all.size(), DefaultMissCount));
        for (std::size_t i = 0; i < answer.Misses.size(); ++i) {
            const FitCandidate& miss = answer.Misses[i];
            const auto plain = all.find(miss.Text);
            Check(plain != all.end() && plain->second.distance == miss.Distance && miss.Distance > 0);
            Check(i > 0 ? answer.Misses[i - 1].Distance <= miss.Distance : miss.Distance == nearest);
        }
    } else {
        // Beside the fits only recommended misses, nearest first, and only
        // beside fewer than three recommended or preferred fits.
        std::size_t wellKnown = 0;
        for (const FitCandidate& fit : answer.Fits)
            wellKnown += fit.Group == FitGroup::Recommended || fit.Group == FitGroup::Preferred;
        if (wellKnown >= MinimumRecommendedOrPreferred) Check(answer.Misses.empty());
        Check(answer.Misses.size() <= RecommendedMissCount);
        for (std::size_t i = 0; i < answer.Misses.size(); ++i) {
            const FitCandidate& miss = answer.Misses[i];
            const auto plain = all.find(miss.Text);
            Check(miss.Group == FitGroup::Recommended);
            Check(plain != all.end() && plain->second.distance == miss.Distance && miss.Distance > 0);
            if (i > 0) Check(answer.Misses[i - 1].Distance <= miss.Distance);
        }
    }

    // A limit keeps the first of the same order.
    if (limit != 0) {
        query.Limit = limit;
        const FitAnswer limited = FindFits(query);
        const std::vector<FitCandidate>& full = qualifying != 0 ? answer.Fits : answer.Misses;
        const std::vector<FitCandidate>& kept = qualifying != 0 ? limited.Fits : limited.Misses;
        const std::size_t wanted = qualifying != 0 ? std::min(limit, full.size()) : std::min(limit, all.size());
        Check(kept.size() == wanted);
        for (std::size_t i = 0; i < kept.size() && i < full.size(); ++i) Check(kept[i].Text == full[i].Text);
    }
    return 0;
}
