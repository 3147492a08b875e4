/*
 * Turns the built tolerance and general records into one Markdown text. The three section writers
 * append to a single stream in turn, so their call order is the order of the sections. They only
 * read the records, and the positions they report are indexes into the record vector, so that
 * vector must already be in file order.
 */
#include "data_notes.h"

#include <sstream>

namespace datagen {
namespace {

// Hundredths of a micrometre as a short decimal ("4.5", "0.75", "12").
std::string HundredthsText(std::int64_t hundredths) {
    // The sign is kept apart because the integer division would lose it for values between -99 and
    // -1: -50 / 100 is 0, yet the text must be "-0.5".
    const bool negative = hundredths < 0;
    const std::int64_t magnitude = negative ? -hundredths : hundredths;
    std::string text = (negative ? "-" : "") + std::to_string(magnitude / 100);
    if (const auto fraction = magnitude % 100; fraction != 0) {
        // A fraction below 10 needs its leading zero: 1205 gives "12.05", not "12.5". Trailing
        // zeros are dropped only inside this branch, where a nonzero digit stops the loop; a whole
        // "10" never reaches it.
        text += "." + std::string(fraction < 10 ? "0" : "") + std::to_string(fraction);
        while (text.back() == '0') text.pop_back();
    }
    return text;
}

std::string FileUnitText(int grade) { return grade <= 4 ? "0.1 µm" : "µm"; }

bool HasValue(const ToleranceRecord& r) { return r.Upper != NoValue && r.Lower != NoValue; }

// Case alone tells a hole from a shaft here ("H7", "h7"). The letter is cut by its stored length,
// not by a terminator.
std::string FieldName(const ToleranceRecord& r) {
    return std::string(r.Letter.data(), r.LetterLength) + std::to_string(r.Grade);
}

void WriteCounts(std::ostringstream& out, const ToleranceFileContents& tolerance,
                 const std::vector<GeneralRecord>& general) {
    std::size_t withValue = 0;
    std::size_t holesWithValue = 0;
    for (const auto& r : tolerance.Records) {
        if (!HasValue(r)) continue;
        ++withValue;
        // Counts correctly only while Hole is 0 or 1; the shafts are the remainder.
        holesWithValue += r.Hole;
    }
    std::size_t generalWithValue = 0;
    for (const auto& r : general) generalWithValue += r.Deviation != NoGeneralValue;
    out << "- `pasmir.dan`: " << tolerance.Records.size() << " records, "
        << tolerance.Records.size() * ToleranceRecordSize << " bytes; " << withValue << " with a value ("
        << holesWithValue << " holes, " << withValue - holesWithValue << " shafts), "
        << tolerance.Records.size() - withValue << " with the no-value mark " << NoValue << ".\n";
    out << "- `t_ogolne.dan`: " << general.size() << " records, " << general.size() * GeneralRecordSize
        << " bytes; " << generalWithValue << " with a value, " << general.size() - generalWithValue
        << " with the no-value mark " << NoGeneralValue << ".\n";
}

void WriteHalfValues(std::ostringstream& out, const ToleranceFileContents& tolerance) {
    std::size_t records = 0;
    for (const auto& cell : tolerance.HalfValues) {
        // One main step can span several tolerance ranges, and each has its own record; the
        // doubling below covers js and JS.
        for (std::size_t r = 0; r < ToleranceRangeCount; ++r) records += MainStepOfRange(r) == cell.MainStep;
    }
    out << "\nHalf values: " << tolerance.HalfValues.size()
        << " cells of grade and main step where ±ITn/2 of js and JS is not a whole file unit ("
        << records * 2 << " records, js and JS in every range of the step). The stored magnitude is "
        << "rounded down to a whole unit, so the stored limits lie inside the exact ones. The programs add the "
        << "half unit back from ITn (engine/record_value.h), so that they show ±ITn/2 and T = ITn; in grades 1 "
        << "to 4, held in tenths of a micrometre, half a tenth cannot be shown, and the stored magnitude "
        << "stands.\n\n";
    out << "| Grade | Sizes (mm) | ITn (µm) | Exact (µm) | Stored (file units) | Stored (µm) | Shown (µm) |\n";
    out << "|---|---|---|---|---|---|---|\n";
    for (const auto& cell : tolerance.HalfValues) {
        const auto& step = MainSteps()[cell.MainStep];
        const auto tenthsPerUnit = TenthsPerFileUnit(cell.Grade);
        const std::int64_t itTenths = cell.ItFileUnits * tenthsPerUnit;
        // Integer division drops the half. With 10 tenths a unit, an ITn of 21 units is 210
        // tenths: exact 210 * 5 = 1050 hundredths, "10.5", but stored 10. The last column shows
        // the exact half only where half a unit is a whole number of tenths.
        const std::int64_t stored = cell.ItFileUnits / 2;
        out << "| " << cell.Grade << " | over " << TenthsText(step.Over) << " up to " << TenthsText(step.UpTo)
            << " | " << TenthsText(itTenths) << " | ±" << HundredthsText(itTenths * 5) << " | ±" << stored << " ("
            << FileUnitText(cell.Grade) << ") | ±" << TenthsText(stored * tenthsPerUnit) << " | ±"
            << (tenthsPerUnit % 2 == 0 ? HundredthsText(itTenths * 5) : TenthsText(stored * tenthsPerUnit)) << " |\n";
    }
}

void WritePositions(std::ostringstream& out, const ToleranceFileContents& tolerance) {
    static const char* const Common[] = {"H7", "h6", "g6", "k6", "p6", "js6", "f7", "H8", "h9", "e8", "d9",
                                         "H11", "c11", "K7", "N7", "JS7", "S7", "F8", "u7", "A11", "ZC18", "a1"};
    out << "\nWhere fields begin (a scan from the disk reads this many records plus its range index):\n\n";
    out << "| Field | First record |\n|---|---|\n";
    for (const char* name : Common) {
        // The first match is the field's range 1. Its index counts the records before it, so
        // adding the range index from 1 gives the records read: first record 41 and range 3 make
        // 44. A name without records gets no row.
        for (std::size_t i = 0; i < tolerance.Records.size(); ++i) {
            if (FieldName(tolerance.Records[i]) == name) {
                out << "| " << name << " | " << i << " |\n";
                break;
            }
        }
    }
}

}  // namespace

std::string DataNotes(const ToleranceFileContents& tolerance, const std::vector<GeneralRecord>& general) {
    std::ostringstream out;
    WriteCounts(out, tolerance, general);
    WriteHalfValues(out, tolerance);
    WritePositions(out, tolerance);
    return out.str();
}

}  // namespace datagen
