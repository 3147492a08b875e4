/*
 * Builds three lines of text from a listing, but tests Error first: a listing with a message
 * returns before its size or classes are read.
 */
#include "core/class_listing_text.h"

#include "core/panel_texts.h"

namespace {

std::string TextLine(std::string_view caption, const std::vector<std::string>& classes) {
    std::string line(caption);
    // The space precedes each class, so an empty list leaves just the caption.
    for (const std::string& designation : classes) line += " " + designation;
    return line + "\n";
}

}  // namespace

std::string ClassListingText(const ClassListing& Listing, std::string_view Separator) {
    if (Listing.Error != 0) return {};
    return NominalText(Listing.Nominal, ToDouble(Listing.Nominal), SizeRanges::Tolerance, Separator) + "\n" + TextLine("Otwory:", Listing.Holes) +
           TextLine("Wałki:", Listing.Shafts);
}
