#pragma once
// The reverse question: which fits give a clearance within a required window at
// one nominal size. Every hole class and shaft class of the full catalogue with
// a value at that size is a candidate (hole-basis fits take the hole letter H,
// shaft-basis fits the shaft letter h); a fit qualifies when its smallest
// clearance EI - es is at least the window's minimum and its largest clearance
// ES - ei at most its maximum, in whole tenths of a micrometre, the unit the
// data file's finest grades are held in, so that no rounding decides.
//
// The deviations are those the one-class lookup finds: the first record of the
// class in the size's range, in file order. The file is read once per search.
// The calculation state is left as it was; only the file binding is used.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/record_file.h"
#include "engine/records.h"

enum class FitSystem : std::uint8_t { HoleBasis, ShaftBasis, Both };

// The order of the answer, cheapest sound choice first: a recommended fit of
// the fit lists, then fits of two preferred classes, of two normal classes,
// then the rest.
enum class FitGroup : std::uint8_t { Recommended, Preferred, Normal, Other };

// "hole", "shaft", "both"; "recommended", "preferred", "normal", "other".
std::string_view SystemWord(FitSystem System);
std::optional<FitSystem> SystemOfWord(std::string_view Word);
std::string_view GroupWord(FitGroup Group);

// The sizes a search takes, in millimetres: 0,5 to 3150, both included.
inline constexpr double SmallestFinderSize = 0.5;
inline constexpr double LargestFinderSize = 3150.0;
bool IsFinderSize(double Size);

// A number typed for a search, with a decimal comma or point as the size box
// takes it; none for text that is not a number or lies beyond a double.
std::optional<double> ParseFinderNumber(std::string_view Text);

// A bound of the window typed in millimetres, in tenths of a micrometre,
// decided from the decimal the double was typed as (its shortest text that
// reads back as it). A bound of at most four decimals is taken exactly; one
// between two tenths, however near to one, is taken inwards (the minimum up,
// the maximum down: 0.04999999999 as a maximum is 499), so that every fit
// that qualifies keeps to the window as it was typed. Magnitudes far beyond
// any clearance are held at a bound no clearance reaches.
std::int64_t WindowMinimumTenths(double Millimetres);
std::int64_t WindowMaximumTenths(double Millimetres);
// The same from the number text the bound was typed as ("0.0500000000000000001",
// as DecimalNumberText gives it), whose digits decide beyond a double's; a text
// that is no number is 0.
std::int64_t WindowMinimumTenthsOf(std::string_view NumberText);
std::int64_t WindowMaximumTenthsOf(std::string_view NumberText);

// One tolerance class at the searched size.
struct ClassAtSize {
    std::uint8_t Hole = 0;       // 1 hole, 0 shaft
    std::string Letter;          // "H", "js"
    std::uint8_t Grade = 0;      // 1 to 18
    std::int64_t Upper = 0;      // the same in tenths of a micrometre
    std::int64_t Lower = 0;

    std::string Designation() const { return Letter + std::to_string(Grade); }  // "H7"
    std::int64_t Tolerance() const { return Upper - Lower; }
};

struct FitCandidate {
    ClassAtSize HoleClass;
    ClassAtSize ShaftClass;
    FitGroup Group = FitGroup::Other;
    std::int64_t ClearanceMin = 0;  // EI - es, tenths of a micrometre; negative: interference
    std::int64_t ClearanceMax = 0;  // ES - ei
    std::int64_t Distance = 0;      // how far [min, max] lies outside the window; 0 when it qualifies
    std::string Text;               // "H7/g6"

    std::int64_t ToleranceSum() const { return HoleClass.Tolerance() + ShaftClass.Tolerance(); }
};

struct FitQuery {
    double Size = 0.0;            // millimetres, IsFinderSize
    std::string SizeText;         // the size as typed, as a number text ("50.001"), for its exact figures
    std::int64_t MinTenths = 0;   // the window, signed clearance
    std::int64_t MaxTenths = 0;
    FitSystem System = FitSystem::Both;
    std::size_t Limit = 10;       // fits kept; 0 keeps all
    // Outside the recommended fits, only sensible grade pairs are candidates
    // unless this is set: both grades 5 to 12, the hole's equal to the shaft's
    // or one coarser (IsSensibleGradePair).
    bool AllGrades = false;
};

// Grades 5 to 12 on both sides, the hole's grade the shaft's or one coarser
// (H7/g6, H7/h7): the pairs of the tables of preferred fits; finer grades are
// gauge work, coarser ones free fits, whose pairs the fit lists give.
bool IsSensibleGradePair(int HoleGrade, int ShaftGrade);

// When nothing qualifies, the nearest misses are listed: as many as the limit,
// and DefaultMissCount when the limit keeps all.
inline constexpr std::size_t DefaultMissCount = 10;
// When fits qualify but fewer than MinimumRecommendedOrPreferred of them are
// recommended fits or fits of two preferred classes, the nearest recommended
// fits that miss the window are listed beside them, RecommendedMissCount of
// them: the fits engineers use just outside it.
inline constexpr std::size_t MinimumRecommendedOrPreferred = 3;
inline constexpr std::size_t RecommendedMissCount = 3;

struct FitAnswer {
    std::vector<FitCandidate> Fits;    // in the order of the groups
    // Nearest first: every group's when nothing qualifies; beside qualifying
    // fits, only recommended ones (see above); else empty.
    std::vector<FitCandidate> Misses;
    std::size_t Qualified = 0;         // fits that qualify, also those beyond the limit
};

// The search over the tolerance file given, or the program's. A failure of the file raises InOutError
// as the lookup does; so does a class whose record holds values no sound file
// holds ("Invalid record in pasmir.dan"), and a side of the search none of
// whose classes has a record at all ("Read beyond end of file": the file is
// not a tolerance file of that size's range).
FitAnswer FindFits(RecordFile& ToleranceFile, const FitQuery& Query);
FitAnswer FindFits(const FitQuery& Query);

// The same search over the records of the size's range, as ReadRangeRecords
// gives them.
FitAnswer FindFitsAmong(const FitQuery& Query, const std::vector<ToleranceRecord>& RangeRecords);

// The one reading of the tolerance file a search makes: every record of the
// range, in file order, in one pass. An incomplete last record is the end of
// the file here: the lookups never reach past the records before it for a
// class they find.
std::vector<ToleranceRecord> ReadRangeRecords(RecordFile& File, std::uint8_t Range);
