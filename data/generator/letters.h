#pragma once
// The fundamental-deviation letters of the full lists, and which deviation the
// fundamental deviation of each letter is.
#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

// The 28 letters of one side (Hole 1: "A".."ZC", Hole 0: "a".."zc") in list order.
const std::vector<std::string>& FullLetters(std::uint8_t Hole);

// "JS" / "js": the symmetric fields, which the ISO tables do not list.
bool IsSymmetricLetter(const std::string& letter);

// A..H and a..h come before JS/js in the letter order: their fundamental
// deviation is EI of a hole or es of a shaft. J..ZC and j..zc: ES or ei.
bool LetterBeforeSymmetric(const std::string& letter);

// The `which` text the tables use for a letter: "EI", "ES", "es" or "ei".
std::string FundamentalName(std::uint8_t Hole, const std::string& letter);

}  // namespace datagen
