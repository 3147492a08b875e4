/*
 * Computes the upper and lower limit of each field in each of the 41 size ranges, 41328 records in
 * all. BuildToleranceFile takes the fields in file order and asks ToleranceBuilder for one record
 * per range. JS and js come from the IT grade alone, the other letters from a fundamental row, Δ
 * where the row asks for it, and the IT grade. ToFileUnits converts tenths to the unit of the
 * grade. The builder collects odd IT values on the way, so HalfValues must be read after the last
 * record.
 */
#include "tolerance_builder.h"

#include <limits>
#include <map>
#include <optional>

#include "data_error.h"
#include "letters.h"
#include "record_order.h"

namespace datagen {
namespace {

struct Limits {
    Tenths Upper;
    Tenths Lower;
};

// Where a value came from, for the message if the file cannot hold it.
struct Origin {
    // A reference, so an Origin must not outlive the path it names.
    const std::string& File;
    std::size_t Line;
};

// With 10 tenths to a unit, 130 is stored as 13 and 125 is refused. The checks run on the 64-bit
// value, before the cast could hide an overflow.
std::int32_t ToFileUnits(Tenths value, int grade, const Origin& origin) {
    const auto perUnit = TenthsPerFileUnit(grade);
    if (value % perUnit != 0)
        throw DataError(origin.File, origin.Line, "deviation " + TenthsText(value) + " µm of grade " +
                                                      std::to_string(grade) + " is not a whole micrometre");
    const auto units = value / perUnit;
    if (units == NoValue)
        throw DataError(origin.File, origin.Line, "a deviation of grade " + std::to_string(grade) +
                                                      " equals the no-value mark " + std::to_string(NoValue));
    if (units < std::numeric_limits<std::int32_t>::min() || units > std::numeric_limits<std::int32_t>::max())
        throw DataError(origin.File, origin.Line, "a deviation of grade " + std::to_string(grade) +
                                                      " does not fit in 32 bits");
    return static_cast<std::int32_t>(units);
}

// The row that decides a grade: a single-grade rule before a rule of several.
const FundamentalRow* RowFor(const FundamentalRows& rows, int grade) {
    const FundamentalRow* general = nullptr;
    for (const auto& row : rows) {
        if (!row.Rule.Holds(grade)) continue;
        if (row.Rule.SingleGrade) return &row;
        // The search goes on, as a single-grade row may come later. CheckNoOverlap leaves at most
        // one row of each kind for a grade, so the order of the rows does not matter.
        general = &row;
    }
    return general;
}

class ToleranceBuilder {
public:
    explicit ToleranceBuilder(const IsoTables& tables) : tables_(tables) {}

    ToleranceRecord Record(const FieldKey& field, std::size_t range) {
        ToleranceRecord record;
        record.Hole = field.Hole;
        record.Grade = static_cast<std::uint8_t>(field.Grade);
        record.LetterLength = static_cast<std::uint8_t>(field.Letter.size());
        record.Letter = {field.Letter[0], field.Letter.size() > 1 ? field.Letter[1] : '\0'};
        record.RangeIndex = static_cast<std::uint8_t>(range + 1);
        // Both limits start as the no-value mark, so SetFromFundamental can return early where
        // nothing is defined; the record is still part of the file.
        record.Upper = NoValue;
        record.Lower = NoValue;
        if (IsSymmetricLetter(field.Letter)) {
            SetSymmetric(record, field.Grade, range);
        } else {
            SetFromFundamental(record, field, range);
        }
        return record;
    }

    std::vector<HalfValueCell> HalfValues() const {
        std::vector<HalfValueCell> cells;
        for (const auto& [key, it] : halfValues_) cells.push_back({key.first, key.second, it});
        return cells;
    }

private:
    // js/JS: ±ITn/2. An odd ITn in file units cannot be halved exactly; the
    // magnitude is rounded down so that the stored limits lie inside the exact ones.
    void SetSymmetric(ToleranceRecord& record, int grade, std::size_t range) {
        const auto step = MainStepOfRange(range);
        const Origin origin{tables_.ItGradesPath, tables_.ItLine[step]};
        const auto it = ToFileUnits(tables_.It[step][static_cast<std::size_t>(grade)], grade, origin);
        // An odd 25 is stored as +12 and -12 and noted here. Several ranges can share a main step,
        // and JS and js share the value, so the key keeps it once.
        if (it % 2 != 0) halfValues_[{grade, step}] = it;
        record.Upper = it / 2;
        record.Lower = -(it / 2);
    }

    void SetFromFundamental(ToleranceRecord& record, const FieldKey& field, std::size_t range) {
        const auto& table = field.Hole ? tables_.Holes : tables_.Shafts;
        // This relies on LoadFundamental, which requires rows for each tabulated letter and range.
        // JS and js have none and must not come here.
        const auto& rows = table.Rows.at(field.Letter)[range];
        const auto* row = RowFor(rows, field.Grade);
        if (row == nullptr || !row->Value) return;  // the standard defines nothing here
        const auto step = MainStepOfRange(range);
        const Origin origin{table.Path, row->Line};
        Tenths fundamental = *row->Value;
        if (row->AddDelta) {
            const auto& delta = tables_.Delta[step];
            if (!delta)
                throw DataError(table.Path, row->Line, "adds delta, but " + tables_.DeltaPath + " has no row over " +
                                                           TenthsText(MainSteps()[step].Over) + " up to " +
                                                           TenthsText(MainSteps()[step].UpTo) + " mm");
            const auto& deltaOfGrade = (*delta)[static_cast<std::size_t>(field.Grade)];
            if (!deltaOfGrade) return;  // Δ exists for IT3..IT8 only: no such class
            // Δ is added before the limits are formed, so both move: -20 with a Δ of 80 and a
            // tolerance of 210 gives an upper limit of 60 and a lower one of -150.
            fundamental += *deltaOfGrade;
        }
        const Tenths it = tables_.It[step][static_cast<std::size_t>(field.Grade)];
        Limits limits{};
        // The fundamental deviation is the limit nearest zero: EI of A..H and es
        // of a..h; ES of J..ZC and ei of j..zc.
        const bool fundamentalIsUpper = field.Hole ? !LetterBeforeSymmetric(field.Letter)
                                                   : LetterBeforeSymmetric(field.Letter);
        if (fundamentalIsUpper) {
            limits = {fundamental, fundamental - it};
        } else {
            limits = {fundamental + it, fundamental};
        }
        // A fundamental value such as 12.5 µm passes the loader, which does not tie it to a grade;
        // it is refused here if a grade stored in whole micrometres uses it.
        record.Upper = ToFileUnits(limits.Upper, field.Grade, origin);
        record.Lower = ToFileUnits(limits.Lower, field.Grade, origin);
    }

    const IsoTables& tables_;
    std::map<std::pair<int, std::size_t>, std::int64_t> halfValues_;  // (grade, main step) -> ITn
};

}  // namespace

ToleranceFileContents BuildToleranceFile(const IsoTables& tables) {
    ToleranceBuilder builder(tables);
    ToleranceFileContents contents;
    for (const auto& field : FieldsInFileOrder()) {
        for (std::size_t range = 0; range < ToleranceRangeCount; ++range)
            contents.Records.push_back(builder.Record(field, range));
    }
    contents.HalfValues = builder.HalfValues();
    return contents;
}

}  // namespace datagen
