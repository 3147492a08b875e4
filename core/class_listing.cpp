#include "core/class_listing.h"

#include "catalogues/catalogue_tables.h"
#include "core/computed_result.h"
#include "core/data_binding.h"
#include "engine/proc.h"
#include "engine/wybor_zakresu.h"
#include "engine/zamiana.h"

namespace {

// Kind 1, as the single-field mode reports a size it cannot use.
constexpr std::uint8_t SizeRefused = 1;

// The request of the class alone, as pasmir-calc makes it for "50 H7".
bool HasValue(DataFiles& files, const std::string& sizeText, std::uint8_t hole, const std::string& letter, const std::string& grade) {
    const ComputedResult result = ComputeResult(files, SingleFieldRequest(sizeText, hole == 1, letter, grade));
    return result.Errors.empty() && (result.Hole || result.Shaft);
}

}  // namespace

ClassListing ListClasses(const std::string& SizeText) { return ListClasses(ProgramDataFiles(), SizeText); }

ClassListing ListClasses(DataFiles& Files, const std::string& SizeText) {
    ClassListing listing;
    if (!IsSizeInRangeOf(DecimalNumberText(SizeText), ParseDecimal(SizeText)) ||
        !DecimalFromNumberText(DecimalNumberText(SizeText), listing.Nominal)) {
        listing.Error = SizeRefused;
        return listing;
    }
    // One version of the data files for the whole listing, looked at once.
    const DataSnapshotScope oneVersion;
    for (const std::uint8_t hole : {std::uint8_t{1}, std::uint8_t{0}}) {
        std::vector<std::string>& listed = hole == 1 ? listing.Holes : listing.Shafts;
        for (const std::string& letter : DeviationLetters(hole, FilterLevel::Full)) {
            for (const std::string& grade : Grades(hole, FilterLevel::Full, letter)) {
                if (HasValue(Files, SizeText, hole, letter, grade)) listed.push_back(letter + grade);
            }
        }
    }
    return listing;
}
