#pragma once
// The result as one JSON object, numbers in millimetres with a point, rounded
// as the panel shows them, but the size as typed:
//   {"size": 50, "hole": {"class": "H7", "upper": 0.025, "lower": 0, "tolerance": 0.025,
//    "max": 50.025, "min": 50, "callout": "Ø50 H7 (+0.025/0)"}, "shaft": {...}, "fit": {"Lmax": 0.05, "Lmin": 0.009}}
// The callout is the drawing's (core/callout.h), with a point like every figure here.
// A general class gives "general" (the same fields as a side) instead of the
// two sides and the fit line the panel shows for it.
#include <string>
#include <string_view>

#include "core/class_listing.h"
#include "core/computed_result.h"

// Empty when the result shows nothing. Mode is the request's (ComputeMode).
std::string ResultJson(const ComputedResult& Result, int Mode);

// A listing as one JSON object, the size as ResultJson writes it:
//   {"size": 50, "holes": ["A9", ..., "ZC11"], "shafts": ["a9", ..., "zc11"]}
// Empty when the listing has a message instead.
std::string ClassListingJson(const ClassListing& Listing);

// Text as a JSON string, quotes included; control bytes as \u00XX, and a
// byte that is no UTF-8 as the four characters the text output shows for it
// ("\xe9", in JSON "\\xe9"), so that every JSON text written is UTF-8.
std::string JsonQuoted(std::string_view Text);

// WriteSchemaMember's "schema": 2 (core/result_document.h) as text.
std::string JsonSchemaMember();
// "key": value, with Value already JSON.
std::string JsonMember(std::string_view Key, const std::string& Value);
// The same appended to Out, for a writer that builds a long object in one string.
void AppendJsonMember(std::string& Out, std::string_view Key, std::string_view Value);

// A side's object, as a result's "hole" or "shaft": {"class": ..., "upper":
// ..., "min": ..., "callout": ...}, for other objects that carry a side.
std::string SideJson(std::string_view Designation, const SideValues& Values);
