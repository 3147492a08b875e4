#pragma once
// The fixed tables of what the user may choose: deviation letters, grades per
// letter, the recommended fits and the general-tolerance classes. Plain data
// and queries over it; the window's lists are filled from these (ui/fill_lists.cpp).
#include <cstdint>
#include <string>
#include <vector>

// How far the check boxes "Tylko normalne" / "Tylko uprzywilejowane" narrow the
// letter and grade lists.
enum class FilterLevel : std::uint8_t { Full, Normal, Preferred };

// The preferred filter acts only together with the normal one.
FilterLevel LevelOf(std::uint8_t OnlyNormal, std::uint8_t OnlyPreferred);

// Deviation letters of one side (upper case for holes, lower case for shafts), in list order.
std::vector<std::string> DeviationLetters(std::uint8_t Hole, FilterLevel Level);

// Grades offered for a letter, as texts in list order. At the full level every
// letter (even an unknown or empty one) gets "1" to "18"; at the filtered levels
// a letter without a row of that level and side gets none. Case is significant.
std::vector<std::string> Grades(std::uint8_t Hole, FilterLevel Level, const std::string& Letter);

// Basic fields of a system of fits: holes H for hole basis, shafts h for shaft basis.
std::vector<std::string> BaseFields(std::uint8_t HoleBasis, std::uint8_t OnlyPreferred);

// Mating fields of a basic field; empty when the basic field has no row at that level.
std::vector<std::string> MatingFields(std::uint8_t HoleBasis, std::uint8_t OnlyPreferred,
                                      const std::string& BaseField);

// The general-tolerance classes "f", "m", "c", "v", and the index of the one
// selected after filling ("m").
std::vector<std::string> GeneralClasses();
inline constexpr int DefaultGeneralClassIndex = 1;
