#pragma once
// A result's and a listing's members, given to any DocumentWriter (the JSON
// text, the Python dicts). Numbers in millimetres, exact: the size as typed
// plus the deviation, every digit it has.
//   "schema": 2, "size": 50, "hole": {"class": "H7", "upper": 0.025, "lower": 0,
//   "tolerance": 0.025, "max": 50.025, "min": 50, "callout": "Ø50 H7 (+0.025/0)"},
//   "shaft": {...}, "fit": {"Lmax": 0.05, "Lmin": 0.009, "clearance_min": 0.009, "clearance_max": 0.05}
// A general class gives "general" (the same members as a side) instead of the
// two sides and the fit line the panel shows for it.
#include <string_view>

#include "core/class_listing.h"
#include "core/computed_result.h"
#include "core/document_writer.h"

// Whether the result shows a side at all; a result that shows none has no members.
bool ResultHasMembers(const ComputedResult& Result);

// The members, into the object Writer has open. Mode is the request's (ComputeMode).
void WriteResultMembers(DocumentWriter& Writer, const ComputedResult& Result, int Mode);

// A side's object: {"class", "upper", ..., "min", "callout"}, and
// "provisional": true for IT1..IT5 above 500 mm.
void WriteSideObject(DocumentWriter& Writer, std::string_view Designation, const SideValues& Values);

// "schema", "size", "holes": [...], "shafts": [...]; nothing for a listing
// that has a message instead.
void WriteClassListingMembers(DocumentWriter& Writer, const ClassListing& Listing);

// "schema": 2, the first member of every top-level object the programs write
// (after a batch's "line"). Version 2 gives every figure exactly (the size as
// typed plus the deviation) and a fit's signed clearances beside its panel keys.
void WriteSchemaMember(DocumentWriter& Writer);
