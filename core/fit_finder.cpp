#include "core/fit_finder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <span>
#include <utility>

#include "core/data_binding.h"
#include "core/exact_decimal.h"
#include "core/fit_finder_classes.h"
#include "engine/calc_state.h"
#include "engine/data_files.h"
#include "engine/record_value.h"
#include "engine/wybor_zakresu.h"
#include "engine/zamiana.h"

namespace {

constexpr std::uint8_t Hole = 1;
constexpr std::uint8_t Shaft = 0;

// Far beyond any clearance a sound file gives (deviations within +-10 mm in
// tenths of a micrometre): a window bound past it is held there.
constexpr double BoundLimitTenths = 1e12;

[[noreturn]] void RaiseFileError(int code) {
    throw InOutError(code, InOutError::TextFor(code, ToleranceFileName));
}

constexpr std::int32_t NoRecord = -1;

// The position among the range's records of the first record of each class
// of a side, as the lookup meets them; NoRecord where the side has none.
struct FirstRecords {
    std::vector<std::int32_t> Holes, Shafts;
};

FirstRecords FirstRecordsOf(const FinderCatalogue& catalogue, const std::vector<ToleranceRecord>& records) {
    FirstRecords first{std::vector<std::int32_t>(catalogue.Holes.ClassCount(), NoRecord),
                       std::vector<std::int32_t>(catalogue.Shafts.ClassCount(), NoRecord)};
    for (std::size_t i = 0; i < records.size(); ++i) {
        const ToleranceRecord& record = records[i];
        if (record.Hole != Hole && record.Hole != Shaft) continue;
        if (record.Grade < 1 || record.Grade > FinderGradeCount) continue;
        const CatalogueSide& side = record.Hole == Hole ? catalogue.Holes : catalogue.Shafts;
        const int letter = side.LetterIndexOf(record.Letter.data(), record.LetterLength);
        if (letter < 0) continue;
        std::int32_t& at = (record.Hole == Hole ? first.Holes : first.Shafts)[CatalogueSide::NumberOf(
            static_cast<std::size_t>(letter), record.Grade)];
        if (at == NoRecord) at = static_cast<std::int32_t>(i);
    }
    return first;
}

// A class with a value at the size, with what weighing its pairs asks of it.
struct Candidate {
    ClassAtSize Class;
    const CatalogueClass* Of = nullptr;
    std::uint16_t Number = 0;
    std::int64_t Tolerance = 0;
    bool Basic = false;  // the basic class of a system searched: every pair with the other side is one
    // Bit g: a pair with a shaft of grade g is a candidate whatever its group
    // (a hole's only; every bit where every grade pair is asked for).
    std::uint32_t FreeShaftGrades = 0;
};

// The candidates of one side: the classes of every letter, or of the basic
// one, in list order, of all grades, whose record carries a value. Raises for
// a damaged record of a class looked at, and for a side without a single record.
std::vector<Candidate> SideCandidates(const CatalogueSide& side, bool basicOnly, bool basicInSystem,
                                      const std::vector<ToleranceRecord>& records,
                                      const std::vector<std::int32_t>& first, const ExactDecimal& size,
                                      bool allGrades) {
    std::vector<Candidate> candidates;
    candidates.reserve(basicOnly ? FinderGradeCount : side.ClassCount());
    const Candidate blank;
    // Once per grade, for the holes' classes of it.
    std::array<std::uint32_t, FinderGradeCount + 1> freeShaftGrades{};
    for (int grade = 1; grade <= FinderGradeCount && side.Hole() == Hole; ++grade) {
        for (int shaftGrade = 1; shaftGrade <= FinderGradeCount; ++shaftGrade) {
            if (allGrades || IsSensibleGradePair(grade, shaftGrade)) freeShaftGrades[grade] |= 1u << shaftGrade;
        }
    }
    bool anyRecord = false;
    const std::size_t firstLetter = basicOnly ? side.BasicLetterIndex() : 0;
    const std::size_t lastLetter = basicOnly ? side.BasicLetterIndex() : side.LetterCount() - 1;
    for (std::size_t letter = firstLetter; letter <= lastLetter; ++letter) {
        for (int grade = 1; grade <= FinderGradeCount; ++grade) {
            const std::size_t number = CatalogueSide::NumberOf(letter, grade);
            if (first[number] == NoRecord) continue;
            anyRecord = true;
            const ToleranceRecord& record = records[static_cast<std::size_t>(first[number])];
            if (!IsSoundToleranceRecord(record)) RaiseFileError(IoErrorCode::InvalidRecord);
            // Read as the one-class lookup reads it (engine/record_value.h).
            const RecordValue value = ValueOfRecord(record, size);
            if (!value.Found) continue;
            const CatalogueClass& of = side[number];
            // A copy of a blank one, its letter appended: cheaper than building it from nothing.
            Candidate& c = candidates.emplace_back(blank);
            c.Class.Hole = side.Hole();
            c.Class.Letter.append(of.LetterText().data(), of.LetterLength);
            c.Class.Grade = of.Grade;
            c.Class.Upper = record.Upper * TenthsPerFileUnit(grade) + value.HalfTenths;
            c.Class.Lower = record.Lower * TenthsPerFileUnit(grade) - value.HalfTenths;
            c.Of = &of;
            c.Number = static_cast<std::uint16_t>(number);
            c.Tolerance = c.Class.Tolerance();
            c.Basic = basicInSystem && of.BasicLetter;
            c.FreeShaftGrades = freeShaftGrades[static_cast<std::size_t>(grade)];
        }
    }
    if (!anyRecord) RaiseFileError(IoErrorCode::ReadBeyondEnd);
    return candidates;
}

// The candidates in the text order of their designations.
class ByText {
public:
    explicit ByText(const std::vector<Candidate>& candidates) {
        for (const Candidate& c : candidates) at_[c.Of->TextOrder] = &c;
        for (const Candidate* c : at_) {
            if (c != nullptr) all_.push_back(c);
        }
        for (const Candidate* c : all_) {
            if (c->Basic) basic_.push_back(c);
        }
    }
    const Candidate& At(std::size_t textOrder) const { return *at_[textOrder]; }
    const std::vector<const Candidate*>& All() const { return all_; }
    const std::vector<const Candidate*>& Basic() const { return basic_; }

private:
    std::array<const Candidate*, std::size_t{1} << TextOrderBits> at_{};
    std::vector<const Candidate*> all_, basic_;
};

// The order of the answer as one number per pair: the group, then the larger
// tolerance sum, then the hole's designation's text, then the shaft's (the
// designations compared one after the other order pairs as their texts
// "H7/g6" do: '/' sorts before every letter and digit). From the top bit
// down: the group, the sum's shortfall from the largest sum of the search,
// the hole's text order, the shaft's.
class OrderKeys {
public:
    // The bits below this one are the two text orders.
    static constexpr int TextBits = 2 * TextOrderBits;

    OrderKeys(const std::vector<Candidate>& holes, const std::vector<Candidate>& shafts) {
        // A sound record's deviations lie within +-DeviationLimit, the upper
        // not below the lower: each tolerance is 0 to 2 * 10^6 + 10 tenths.
        std::int64_t widest = 0;
        for (const auto* side : {&holes, &shafts}) {
            std::int64_t most = 0;
            for (const Candidate& c : *side) most = std::max(most, c.Tolerance);
            widest += most;
        }
        largestSum_ = widest;
        groupShift_ = TextBits + std::bit_width(static_cast<std::uint64_t>(widest));
    }
    std::uint64_t Of(FitGroup group, std::int64_t toleranceSum, const Candidate& hole, const Candidate& shaft) const {
        return std::uint64_t{static_cast<std::uint8_t>(group)} << groupShift_ |
               static_cast<std::uint64_t>(largestSum_ - toleranceSum) << TextBits |
               std::uint64_t{hole.Of->TextOrder} << TextOrderBits | shaft.Of->TextOrder;
    }
    FitGroup GroupOf(std::uint64_t key) const { return static_cast<FitGroup>(key >> groupShift_); }
    static std::size_t HoleTextOrder(std::uint64_t key) { return key >> TextOrderBits & TextOrderMask; }
    static std::size_t ShaftTextOrder(std::uint64_t key) { return key & TextOrderMask; }

private:
    static constexpr std::uint64_t TextOrderMask = (std::uint64_t{1} << TextOrderBits) - 1;
    std::int64_t largestSum_ = 0;
    int groupShift_ = 0;
};

// A pair that misses the window: nearest first, then in the answer's order.
struct Miss {
    std::int64_t Distance = 0;
    std::uint64_t Key = 0;
    bool operator<(const Miss& other) const {
        return Distance != other.Distance ? Distance < other.Distance : Key < other.Key;
    }
};

// Every pair of the systems once (H7/h6 belongs to both) that is a candidate:
// a recommended fit, or of a sensible grade pair unless every pair is asked
// for. `take(key, distance, group)` gets each, in the text order of the
// hole's designation, then of the shaft's.
template <class Take>
void WeighPairs(const FinderCatalogue& catalogue, const ByText& holes, const ByText& shafts, const OrderKeys& keys,
                const FitQuery& query, Take take) {
    constexpr FitGroup GroupOfLevel[] = {FitGroup::Other, FitGroup::Normal, FitGroup::Preferred};
    for (const Candidate* hole : holes.All()) {
        const std::uint64_t* recommended = catalogue.RecommendedRow(hole->Number);
        // A hole that is not a basic one pairs with the basic shafts alone.
        for (const Candidate* shaft : hole->Basic ? shafts.All() : shafts.Basic()) {
            FitGroup group = FitGroup::Recommended;
            if (!FinderCatalogue::Holds(recommended, shaft->Number)) {
                if ((hole->FreeShaftGrades >> shaft->Class.Grade & 1) == 0) continue;
                group = GroupOfLevel[static_cast<std::size_t>(std::min(hole->Of->Level, shaft->Of->Level))];
            }
            const std::int64_t clearanceMin = hole->Class.Lower - shaft->Class.Upper;
            const std::int64_t clearanceMax = hole->Class.Upper - shaft->Class.Lower;
            const std::int64_t distance = std::max<std::int64_t>(0, query.MinTenths - clearanceMin) +
                                          std::max<std::int64_t>(0, clearanceMax - query.MaxTenths);
            take(keys.Of(group, hole->Tolerance + shaft->Tolerance, *hole, *shaft), distance, group);
        }
    }
}

// Sorts keys that come in the order of their text bits (as WeighPairs gives
// them), a digit of the bits above at a time from the lowest, each a stable
// counting pass, leaving out the digits every key shares: for thousands of
// pairs several times faster than comparing them.
void SortKeys(std::vector<std::uint64_t>& keys) {
    constexpr std::size_t FewKeys = 256;
    if (keys.size() < FewKeys) {
        std::sort(keys.begin(), keys.end());
        return;
    }
    constexpr int DigitBits = 11;
    constexpr std::uint64_t DigitMask = (std::uint64_t{1} << DigitBits) - 1;
    std::uint64_t differing = 0;
    for (const std::uint64_t key : keys) differing |= key ^ keys.front();
    std::vector<std::uint64_t> sorted(keys.size());
    std::vector<std::uint32_t> start(std::size_t{1} << DigitBits);
    for (int shift = OrderKeys::TextBits; shift < 64; shift += DigitBits) {
        if ((differing >> shift & DigitMask) == 0) continue;
        std::fill(start.begin(), start.end(), 0);
        for (const std::uint64_t key : keys) ++start[key >> shift & DigitMask];
        std::uint32_t at = 0;
        for (std::uint32_t& s : start) at += std::exchange(s, at);
        for (const std::uint64_t key : keys) sorted[start[key >> shift & DigitMask]++] = key;
        keys.swap(sorted);
    }
}

// The first `count` keys in order, sorted; all when count is 0.
void KeepFirst(std::vector<std::uint64_t>& keys, std::size_t count) {
    // A few of many: a partial sort looks at most keys once.
    constexpr std::size_t FewKept = 32;
    if (count != 0 && count < keys.size()) {
        if (count <= FewKept) {
            std::partial_sort(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(count), keys.end());
        } else {
            SortKeys(keys);
        }
        keys.resize(count);
        return;
    }
    SortKeys(keys);
}

void KeepNearest(std::vector<Miss>& misses, std::size_t count) {
    if (count != 0 && count < misses.size()) {
        std::partial_sort(misses.begin(), misses.begin() + static_cast<std::ptrdiff_t>(count), misses.end());
        misses.resize(count);
    } else {
        std::sort(misses.begin(), misses.end());
    }
}

// The answer's fits from the keys: each pair's two candidates found by their
// designations' text order.
class FitMaker {
public:
    FitMaker(const ByText& holes, const ByText& shafts, const OrderKeys& keys, const FitQuery& query)
        : holes_(holes), shafts_(shafts), keys_(keys), query_(query) {}
    std::vector<FitCandidate> Fits(const std::vector<std::uint64_t>& keys) const {
        std::vector<FitCandidate> fits;
        fits.reserve(keys.size());
        for (const std::uint64_t key : keys) Append(fits, key);
        return fits;
    }
    std::vector<FitCandidate> Fits(const std::vector<Miss>& misses) const {
        std::vector<FitCandidate> fits;
        fits.reserve(misses.size());
        for (const Miss& miss : misses) Append(fits, miss.Key);
        return fits;
    }

private:
    static void SetClass(ClassAtSize& to, const Candidate& from) {
        to.Hole = from.Class.Hole;
        const std::string_view letter = from.Of->LetterText();
        to.Letter.append(letter.data(), letter.size());
        to.Grade = from.Class.Grade;
        to.Upper = from.Class.Upper;
        to.Lower = from.Class.Lower;
    }
    // Every fit starts as a copy of a blank one and has its texts appended:
    // for thousands of fits several times cheaper than building each from
    // nothing or assigning its texts.
    void Append(std::vector<FitCandidate>& fits, std::uint64_t key) const {
        const Candidate& hole = holes_.At(OrderKeys::HoleTextOrder(key));
        const Candidate& shaft = shafts_.At(OrderKeys::ShaftTextOrder(key));
        FitCandidate& fit = fits.emplace_back(blank_);
        SetClass(fit.HoleClass, hole);
        SetClass(fit.ShaftClass, shaft);
        fit.Group = keys_.GroupOf(key);
        fit.ClearanceMin = hole.Class.Lower - shaft.Class.Upper;
        fit.ClearanceMax = hole.Class.Upper - shaft.Class.Lower;
        fit.Distance = std::max<std::int64_t>(0, query_.MinTenths - fit.ClearanceMin) +
                       std::max<std::int64_t>(0, fit.ClearanceMax - query_.MaxTenths);
        // "H7/g6", at most "ZC18/zc18".
        std::array<char, 9> text{};
        const std::string_view holeText = hole.Of->DesignationText(), shaftText = shaft.Of->DesignationText();
        char* end = std::copy(holeText.begin(), holeText.end(), text.begin());
        *end++ = '/';
        end = std::copy(shaftText.begin(), shaftText.end(), end);
        fit.Text.append(text.data(), static_cast<std::size_t>(end - text.data()));
    }

    const ByText& holes_;
    const ByText& shafts_;
    const OrderKeys& keys_;
    const FitQuery& query_;
    const FitCandidate blank_;
};

}  // namespace

std::string_view SystemWord(FitSystem System) {
    switch (System) {
        case FitSystem::HoleBasis: return "hole";
        case FitSystem::ShaftBasis: return "shaft";
        case FitSystem::Both: break;
    }
    return "both";
}

std::optional<FitSystem> SystemOfWord(std::string_view Word) {
    for (const FitSystem system : {FitSystem::HoleBasis, FitSystem::ShaftBasis, FitSystem::Both}) {
        if (Word == SystemWord(system)) return system;
    }
    return std::nullopt;
}

std::string_view GroupWord(FitGroup Group) {
    switch (Group) {
        case FitGroup::Recommended: return "recommended";
        case FitGroup::Preferred: return "preferred";
        case FitGroup::Normal: return "normal";
        case FitGroup::Other: break;
    }
    return "other";
}

std::optional<double> ParseFinderNumber(std::string_view Text) {
    ExactDecimal exact;
    if (!DecimalFromNumberText(DecimalNumberText(Text), exact)) return std::nullopt;
    const double value = ToDouble(exact);
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

bool IsFinderSize(double Size) { return SmallestFinderSize <= Size && Size <= LargestFinderSize; }

namespace {

// The bound in tenths of a micrometre, rounded down, and whether it lies on a
// tenth: on a tenth exactly when its digits say so, so that one a hair inside
// a tenth is not snapped onto it. A double bound stands for the decimal it was
// typed as: the shortest text that reads back as it ("0.04999999999", never
// the binary expansion 0.0499999999899999...).
struct FlooredTenths {
    std::int64_t Floor = 0;
    bool OnTenth = true;
};

FlooredTenths BoundTenths(const ExactDecimal& value) {
    if (value.IsZero()) return {};
    // Beyond the limit (13 digits of tenths and more) the bound is held there.
    if (value.Exponent + 4 + static_cast<std::int64_t>(value.Digits.size()) > 12) {
        return {static_cast<std::int64_t>(value.Negative ? -BoundLimitTenths : BoundLimitTenths), true};
    }
    // value * 10^4 = Digits * 10^(Exponent + 4); within the limit, the whole
    // part has at most 13 digits.
    const std::int64_t exponent = value.Exponent + 4;
    std::int64_t whole = 0;
    bool onTenth = true;
    if (exponent >= 0) {
        whole = std::stoll(value.Digits + std::string(static_cast<std::size_t>(exponent), '0'));
    } else {
        const auto length = static_cast<std::int64_t>(value.Digits.size());
        // Normalised digits end in a non-zero digit: any digit below the tenths is a fraction.
        onTenth = false;
        if (length + exponent > 0) whole = std::stoll(value.Digits.substr(0, static_cast<std::size_t>(length + exponent)));
    }
    if (value.Negative) return {onTenth ? -whole : -whole - 1, onTenth};
    return {whole, onTenth};
}

ExactDecimal ShortestDecimal(double millimetres) {
    if (!std::isfinite(millimetres)) {
        ExactDecimal beyond;
        beyond.Negative = millimetres < 0;
        beyond.Digits = "1";
        beyond.Exponent = 100;
        return beyond;
    }
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, millimetres);
    (void)error;  // 32 characters hold any double's shortest form
    ExactDecimal value;
    DecimalFromNumberText(std::string_view(text, static_cast<std::size_t>(end - text)), value);
    return value;
}

ExactDecimal TypedDecimal(std::string_view numberText) {
    ExactDecimal value;
    DecimalFromNumberText(numberText, value);
    return value;
}

std::int64_t Minimum(const FlooredTenths& tenths) { return tenths.OnTenth ? tenths.Floor : tenths.Floor + 1; }

}  // namespace

std::int64_t WindowMinimumTenths(double Millimetres) { return Minimum(BoundTenths(ShortestDecimal(Millimetres))); }

std::int64_t WindowMaximumTenths(double Millimetres) { return BoundTenths(ShortestDecimal(Millimetres)).Floor; }

std::int64_t WindowMinimumTenthsOf(std::string_view NumberText) {
    return Minimum(BoundTenths(TypedDecimal(NumberText)));
}

std::int64_t WindowMaximumTenthsOf(std::string_view NumberText) { return BoundTenths(TypedDecimal(NumberText)).Floor; }

std::vector<ToleranceRecord> ReadRangeRecords(RecordFile& File, std::uint8_t Range) {
    std::vector<ToleranceRecord> records;
    File.OpenSnapshot(ToleranceRecordSize);
    try {
        while (!File.Eof()) {
            const std::span<const std::uint8_t> block = File.PeekRecords();
            const std::size_t count = block.size() / ToleranceRecordSize;
            for (std::size_t i = 0; i < count; ++i) {
                const std::uint8_t* bytes = block.data() + i * ToleranceRecordSize;
                constexpr std::size_t RangeOffset = 5;
                if (bytes[RangeOffset] != Range) continue;
                ToleranceRecordBytes record;
                std::copy(bytes, bytes + ToleranceRecordSize, record.begin());
                records.push_back(DecodeToleranceRecord(record));
            }
            File.Skip(count);
        }
    } catch (const InOutError& error) {
        File.Close();
        // Only an incomplete last record is left unread.
        if (error.ErrorCode() != IoErrorCode::ReadBeyondEnd) throw;
        return records;
    }
    File.Close();
    return records;
}

FitAnswer FindFits(RecordFile& ToleranceFile, const FitQuery& Query) {
    return FindFitsAmong(Query, ReadRangeRecords(ToleranceFile, SizeRangeOf(Query.SizeText, Query.Size)));
}

FitAnswer FindFits(const FitQuery& Query) { return FindFits(ProgramDataFiles().ToleranceFile, Query); }

FitAnswer FindFitsAmong(const FitQuery& Query, const std::vector<ToleranceRecord>& RangeRecords) {
    const FinderCatalogue& catalogue = FinderClasses();
    const FirstRecords first = FirstRecordsOf(catalogue, RangeRecords);
    const bool holeBasis = Query.System != FitSystem::ShaftBasis;
    const bool shaftBasis = Query.System != FitSystem::HoleBasis;
    // A side's letters are all free in the other side's system, and only the
    // basic letter where its own system alone is searched.
    const ExactDecimal size = ExactSizeOf(Query.SizeText, Query.Size);
    const std::vector<Candidate> holes = SideCandidates(catalogue.Holes, !shaftBasis, holeBasis, RangeRecords,
                                                        first.Holes, size, Query.AllGrades);
    const std::vector<Candidate> shafts = SideCandidates(catalogue.Shafts, !holeBasis, shaftBasis, RangeRecords,
                                                         first.Shafts, size, Query.AllGrades);
    const ByText holesByText(holes), shaftsByText(shafts);
    const OrderKeys keys(holes, shafts);
    const FitMaker maker(holesByText, shaftsByText, keys, Query);

    std::vector<std::uint64_t> qualified;
    // At most every pair qualifies: a basic hole with every shaft, any other
    // hole with the basic shafts.
    std::size_t pairs = 0;
    for (const Candidate* hole : holesByText.All()) {
        pairs += (hole->Basic ? shaftsByText.All() : shaftsByText.Basic()).size();
    }
    qualified.reserve(pairs);
    std::vector<Miss> recommendedMisses;
    std::size_t wellKnown = 0;
    const auto take = [&](std::uint64_t key, std::int64_t distance, FitGroup group) {
        if (distance == 0) {
            qualified.push_back(key);
            wellKnown += group == FitGroup::Recommended || group == FitGroup::Preferred;
        } else if (group == FitGroup::Recommended) {
            recommendedMisses.push_back({distance, key});
        }
    };
    WeighPairs(catalogue, holesByText, shaftsByText, keys, Query, take);
    FitAnswer answer;
    answer.Qualified = qualified.size();
    if (!qualified.empty()) {
        KeepFirst(qualified, Query.Limit);
        answer.Fits = maker.Fits(qualified);
        if (wellKnown < MinimumRecommendedOrPreferred) {
            KeepNearest(recommendedMisses, RecommendedMissCount);
            answer.Misses = maker.Fits(recommendedMisses);
        }
        return answer;
    }
    // Nothing qualifies: every pair is a miss.
    std::vector<Miss> misses;
    WeighPairs(catalogue, holesByText, shaftsByText, keys, Query,
               [&misses](std::uint64_t key, std::int64_t distance, FitGroup) { misses.push_back({distance, key}); });
    KeepNearest(misses, Query.Limit != 0 ? Query.Limit : DefaultMissCount);
    answer.Misses = maker.Fits(misses);
    return answer;
}

bool IsSensibleGradePair(int HoleGrade, int ShaftGrade) {
    constexpr int Finest = 5;
    constexpr int Coarsest = 12;
    const bool inRange = Finest <= HoleGrade && HoleGrade <= Coarsest && Finest <= ShaftGrade && ShaftGrade <= Coarsest;
    return inRange && (HoleGrade == ShaftGrade || HoleGrade == ShaftGrade + 1);
}
