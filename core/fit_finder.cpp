#include "core/fit_finder.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <span>
#include <tuple>

#include "catalogues/catalogue_tables.h"
#include "core/data_binding.h"
#include "core/exact_decimal.h"
#include "engine/calc_state.h"
#include "engine/data_files.h"
#include "engine/record_value.h"
#include "engine/wybor_zakresu.h"
#include "engine/zamiana.h"

namespace {

constexpr std::uint8_t Hole = 1;
constexpr std::uint8_t Shaft = 0;
constexpr int FirstGrade = 1;
constexpr int LastGrade = 18;

// Far beyond any clearance a sound file gives (deviations within +-10 mm in
// tenths of a micrometre): a window bound past it is held there.
constexpr double BoundLimitTenths = 1e12;

// How a record is found by the lookup: side, grade and letter string; the range
// is the search's own.
using ClassKey = std::tuple<std::uint8_t, std::uint8_t, std::string>;

std::optional<std::string> LetterOf(const ToleranceRecord& record) {
    // A length of 0 or above 2 matches no query of the lookup.
    if (record.LetterLength == 0 || record.LetterLength > 2) return std::nullopt;
    return std::string(record.Letter.data(), record.LetterLength);
}

// The first record of each class, as the lookup meets them.
std::map<ClassKey, ToleranceRecord> FirstRecords(const std::vector<ToleranceRecord>& records) {
    std::map<ClassKey, ToleranceRecord> first;
    for (const ToleranceRecord& record : records) {
        if (const auto letter = LetterOf(record)) first.try_emplace({record.Hole, record.Grade, *letter}, record);
    }
    return first;
}

[[noreturn]] void RaiseFileError(int code) {
    throw InOutError(code, InOutError::TextFor(code, ToleranceFileName));
}

// How far a class goes in the catalogue's filters.
enum class ClassLevel : std::uint8_t { Full, Normal, Preferred };

bool Lists(const std::vector<std::string>& entries, const std::string& entry) {
    return std::find(entries.begin(), entries.end(), entry) != entries.end();
}

ClassLevel LevelOf(std::uint8_t hole, const std::string& letter, std::uint8_t grade) {
    const std::string gradeText = std::to_string(grade);
    if (Lists(Grades(hole, FilterLevel::Preferred, letter), gradeText)) return ClassLevel::Preferred;
    if (Lists(Grades(hole, FilterLevel::Normal, letter), gradeText)) return ClassLevel::Normal;
    return ClassLevel::Full;
}

// The fits of the fit lists ("pas. normalne"), both systems: for each class,
// the classes it makes a recommended fit with.
const std::map<std::string, std::set<std::string>>& RecommendedPartners() {
    static const std::map<std::string, std::set<std::string>> partners = [] {
        std::map<std::string, std::set<std::string>> all;
        for (const std::uint8_t holeBasis : {std::uint8_t{1}, std::uint8_t{0}}) {
            for (const std::string& basic : BaseFields(holeBasis, 0)) {
                for (const std::string& mating : MatingFields(holeBasis, 0, basic)) {
                    if (holeBasis != 0) {
                        all[basic].insert(mating);
                    } else {
                        all[mating].insert(basic);
                    }
                }
            }
        }
        return all;
    }();
    return partners;
}

struct Candidate {
    ClassAtSize Class;
    std::string Designation;
    ClassLevel Level = ClassLevel::Full;
};

// The candidates of one side: the classes of these letters (all grades) whose
// record carries a value. Raises for a damaged record of a class looked at,
// and for a side without a single record.
std::vector<Candidate> SideCandidates(std::uint8_t hole, const std::vector<std::string>& letters,
                                      const std::map<ClassKey, ToleranceRecord>& first, const ExactDecimal& size) {
    std::vector<Candidate> candidates;
    bool anyRecord = false;
    for (const std::string& letter : letters) {
        for (int grade = FirstGrade; grade <= LastGrade; ++grade) {
            const auto g = static_cast<std::uint8_t>(grade);
            const auto found = first.find({hole, g, letter});
            if (found == first.end()) continue;
            anyRecord = true;
            const ToleranceRecord& record = found->second;
            if (!IsSoundToleranceRecord(record)) RaiseFileError(IoErrorCode::InvalidRecord);
            // Read as the one-class lookup reads it (engine/record_value.h).
            const RecordValue value = ValueOfRecord(record, size);
            if (!value.Found) continue;
            ClassAtSize c;
            c.Hole = hole;
            c.Letter = letter;
            c.Grade = g;
            c.Upper = record.Upper * TenthsPerFileUnit(g) + value.HalfTenths;
            c.Lower = record.Lower * TenthsPerFileUnit(g) - value.HalfTenths;
            std::string designation = c.Designation();
            candidates.push_back({std::move(c), std::move(designation), LevelOf(hole, letter, g)});
        }
    }
    if (!anyRecord) RaiseFileError(IoErrorCode::ReadBeyondEnd);
    return candidates;
}

std::vector<std::string> AllLetters(std::uint8_t hole) { return DeviationLetters(hole, FilterLevel::Full); }

// A pair of candidates, held small while every pair is weighed.
struct Pair {
    const Candidate* Hole = nullptr;
    const Candidate* Shaft = nullptr;
    FitGroup Group = FitGroup::Other;
    std::int64_t ClearanceMin = 0;
    std::int64_t ClearanceMax = 0;
    std::int64_t Distance = 0;
    std::int64_t ToleranceSum = 0;
};

FitGroup GroupOf(const Candidate& hole, const Candidate& shaft, const std::set<std::string>* partners) {
    if (partners != nullptr && partners->count(shaft.Designation) != 0) return FitGroup::Recommended;
    const ClassLevel both = std::min(hole.Level, shaft.Level);
    if (both == ClassLevel::Preferred) return FitGroup::Preferred;
    if (both == ClassLevel::Normal) return FitGroup::Normal;
    return FitGroup::Other;
}

Pair MakePair(const Candidate& hole, const Candidate& shaft, const std::set<std::string>* partners,
              const FitQuery& query) {
    Pair pair;
    pair.Hole = &hole;
    pair.Shaft = &shaft;
    pair.Group = GroupOf(hole, shaft, partners);
    pair.ClearanceMin = hole.Class.Lower - shaft.Class.Upper;
    pair.ClearanceMax = hole.Class.Upper - shaft.Class.Lower;
    pair.Distance = std::max<std::int64_t>(0, query.MinTenths - pair.ClearanceMin) +
                    std::max<std::int64_t>(0, pair.ClearanceMax - query.MaxTenths);
    pair.ToleranceSum = hole.Class.Tolerance() + shaft.Class.Tolerance();
    return pair;
}

// The designations compared one after the other order pairs as their texts
// "H7/g6" do: '/' sorts before every letter and digit.
bool InGroupOrder(const Pair& a, const Pair& b) {
    if (a.Group != b.Group) return a.Group < b.Group;
    if (a.ToleranceSum != b.ToleranceSum) return a.ToleranceSum > b.ToleranceSum;
    if (a.Hole->Designation != b.Hole->Designation) return a.Hole->Designation < b.Hole->Designation;
    return a.Shaft->Designation < b.Shaft->Designation;
}

bool NearestFirst(const Pair& a, const Pair& b) {
    if (a.Distance != b.Distance) return a.Distance < b.Distance;
    return InGroupOrder(a, b);
}

// The first `count` in the order `before`, sorted; all when count is 0.
template <class Order>
std::vector<FitCandidate> FirstInOrder(std::vector<Pair>& pairs, std::size_t count, Order before) {
    if (count != 0 && count < pairs.size()) {
        std::partial_sort(pairs.begin(), pairs.begin() + static_cast<std::ptrdiff_t>(count), pairs.end(), before);
        pairs.resize(count);
    } else {
        std::sort(pairs.begin(), pairs.end(), before);
    }
    std::vector<FitCandidate> fits;
    fits.reserve(pairs.size());
    for (const Pair& pair : pairs) {
        FitCandidate fit;
        fit.HoleClass = pair.Hole->Class;
        fit.ShaftClass = pair.Shaft->Class;
        fit.Group = pair.Group;
        fit.ClearanceMin = pair.ClearanceMin;
        fit.ClearanceMax = pair.ClearanceMax;
        fit.Distance = pair.Distance;
        fit.Text = pair.Hole->Designation + "/" + pair.Shaft->Designation;
        fits.push_back(std::move(fit));
    }
    return fits;
}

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
    const std::map<ClassKey, ToleranceRecord> first = FirstRecords(RangeRecords);
    const bool holeBasis = Query.System != FitSystem::ShaftBasis;
    const bool shaftBasis = Query.System != FitSystem::HoleBasis;
    // A side's letters are all free in the other side's system, and only the
    // basic letter where its own system alone is searched.
    const ExactDecimal size = ExactSizeOf(Query.SizeText, Query.Size);
    const std::vector<Candidate> holes =
        SideCandidates(Hole, shaftBasis ? AllLetters(Hole) : std::vector<std::string>{"H"}, first, size);
    const std::vector<Candidate> shafts =
        SideCandidates(Shaft, holeBasis ? AllLetters(Shaft) : std::vector<std::string>{"h"}, first, size);

    // Every pair of the systems once (H7/h6 belongs to both) that is a
    // candidate (a recommended fit, or of a sensible grade pair unless every
    // pair is asked for), the ones `keep` takes.
    const auto weighAll = [&](auto keep) {
        std::vector<Pair> pairs;
        for (const Candidate& hole : holes) {
            const auto partners = RecommendedPartners().find(hole.Designation);
            const std::set<std::string>* recommended =
                partners != RecommendedPartners().end() ? &partners->second : nullptr;
            const bool holeIsBasic = holeBasis && hole.Class.Letter == "H";
            for (const Candidate& shaft : shafts) {
                if (!holeIsBasic && !(shaftBasis && shaft.Class.Letter == "h")) continue;
                const Pair pair = MakePair(hole, shaft, recommended, Query);
                if (pair.Group != FitGroup::Recommended && !Query.AllGrades &&
                    !IsSensibleGradePair(hole.Class.Grade, shaft.Class.Grade)) {
                    continue;
                }
                if (keep(pair)) pairs.push_back(pair);
            }
        }
        return pairs;
    };
    std::vector<Pair> pairs = weighAll([](const Pair& pair) { return pair.Distance == 0; });
    FitAnswer answer;
    answer.Qualified = pairs.size();
    if (!pairs.empty()) {
        const auto wellKnown = std::count_if(pairs.begin(), pairs.end(), [](const Pair& pair) {
            return pair.Group == FitGroup::Recommended || pair.Group == FitGroup::Preferred;
        });
        answer.Fits = FirstInOrder(pairs, Query.Limit, InGroupOrder);
        if (static_cast<std::size_t>(wellKnown) < MinimumRecommendedOrPreferred) {
            std::vector<Pair> near = weighAll(
                [](const Pair& pair) { return pair.Distance != 0 && pair.Group == FitGroup::Recommended; });
            answer.Misses = FirstInOrder(near, RecommendedMissCount, NearestFirst);
        }
        return answer;
    }
    pairs = weighAll([](const Pair&) { return true; });
    answer.Misses = FirstInOrder(pairs, Query.Limit != 0 ? Query.Limit : DefaultMissCount, NearestFirst);
    return answer;
}

bool IsSensibleGradePair(int HoleGrade, int ShaftGrade) {
    constexpr int Finest = 5;
    constexpr int Coarsest = 12;
    const bool inRange = Finest <= HoleGrade && HoleGrade <= Coarsest && Finest <= ShaftGrade && ShaftGrade <= Coarsest;
    return inRange && (HoleGrade == ShaftGrade || HoleGrade == ShaftGrade + 1);
}
