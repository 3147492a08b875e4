#pragma once
// A class listing as text: the size as the panel shows it, then one line of
// classes a side:
//   50
//   Otwory: A1 A2 ...
//   Wałki: a1 a2 ...
#include <string>
#include <string_view>

#include "core/class_listing.h"

// Empty when the listing has a message instead.
std::string ClassListingText(const ClassListing& Listing, std::string_view Separator);
