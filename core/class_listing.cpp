#include "core/class_listing.h"

#include <cstdint>

#include "catalogues/catalogue_tables.h"
#include "core/panel_texts.h"
#include "core/result_json.h"
#include "engine/calc_state.h"
#include "engine/proc.h"
#include "core/designation.h"

namespace {

std::vector<std::string> ClassesOfSide(std::uint8_t hole, double size) {
    std::vector<std::string> classes;
    for (const std::string& letter : DeviationLetters(hole, FilterLevel::Full)) {
        for (const std::string& grade : Grades(hole, FilterLevel::Full, letter)) {
            FindDeviations(hole, letter, GradeFromText(grade), size);
            if (State.ValueFound == 1) classes.push_back(letter + grade);
        }
    }
    return classes;
}

std::string JsonArray(const std::vector<std::string>& texts) {
    std::string json = "[";
    for (std::size_t i = 0; i < texts.size(); ++i) json += (i > 0 ? ", " : "") + JsonQuoted(texts[i]);
    return json + "]";
}

std::string TextLine(std::string_view caption, const std::vector<std::string>& classes) {
    std::string line(caption);
    for (const std::string& designation : classes) line += " " + designation;
    return line + "\n";
}

}  // namespace

ClassListing ListClasses(double Size) {
    ClassListing listing;
    listing.Size = Size;
    listing.Holes = ClassesOfSide(1, Size);
    listing.Shafts = ClassesOfSide(0, Size);
    return listing;
}

std::string ClassListingJson(const ClassListing& Listing) {
    return "{\"size\": " + NominalText(Listing.Size, ".") + ", \"holes\": " + JsonArray(Listing.Holes) +
           ", \"shafts\": " + JsonArray(Listing.Shafts) + "}\n";
}

std::string ClassListingText(const ClassListing& Listing, std::string_view Separator) {
    return NominalText(Listing.Size, Separator) + "\n" + TextLine("Otwory:", Listing.Holes) +
           TextLine("Wałki:", Listing.Shafts);
}
