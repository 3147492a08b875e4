#pragma once
// The classes of ISO 286 that have a value at one size: every hole class and
// every shaft class of the catalogue's full lists whose record in the data file
// holds figures there, in the lists' letter order and then grade order.
#include <string>
#include <string_view>
#include <vector>

struct ClassListing {
    double Size = 0.0;
    std::vector<std::string> Holes;   // "A9", "A10", ..., "ZC11"
    std::vector<std::string> Shafts;  // "a9", ..., "zc11"
};

// Size must be one the lookups take (IsSizeInRange). Reads the tolerance data
// file, and raises what its lookup raises; State's found values are left as
// the last lookup set them.
ClassListing ListClasses(double Size);

// {"size": 50, "holes": ["A9", ...], "shafts": ["a9", ...]} and a line break.
std::string ClassListingJson(const ClassListing& Listing);

// The size as the panel shows it, then one line of classes a side:
//   50
//   Otwory: A9 A10 ...
//   Wałki: a9 a10 ...
std::string ClassListingText(const ClassListing& Listing, std::string_view Separator);
