/*
 * Keeps the two letter lists and derives from a letter's position which limit its fundamental
 * deviation is. The lists run in parallel, so PositionOf gives a hole letter and its shaft twin
 * the same index, and one comparison with JS serves both sides.
 */
#include "letters.h"

#include <algorithm>
#include <stdexcept>

namespace datagen {
namespace {

// The order carries meaning: JS is at position 11, so H at 10 counts as before it and J at 12 does
// not. A letter moved across JS would change its fundamental deviation.
const std::vector<std::string> HoleLetters = {"A", "B", "C", "CD", "D", "E", "EF", "F", "FG", "G",
                                              "H", "JS", "J", "K", "M", "N", "P", "R", "S", "T",
                                              "U", "V", "X", "Y", "Z", "ZA", "ZB", "ZC"};
const std::vector<std::string> ShaftLetters = {"a", "b", "c", "cd", "d", "e", "ef", "f", "fg", "g",
                                               "h", "js", "j", "k", "m", "n", "p", "r", "s", "t",
                                               "u", "v", "x", "y", "z", "za", "zb", "zc"};

std::size_t PositionOf(const std::string& letter) {
    for (const auto* list : {&HoleLetters, &ShaftLetters}) {
        const auto it = std::find(list->begin(), list->end(), letter);
        if (it != list->end()) return static_cast<std::size_t>(it - list->begin());
    }
    throw std::logic_error("unknown deviation letter " + letter);
}

}  // namespace

const std::vector<std::string>& FullLetters(std::uint8_t Hole) { return Hole ? HoleLetters : ShaftLetters; }

bool IsSymmetricLetter(const std::string& letter) { return letter == "JS" || letter == "js"; }

bool LetterBeforeSymmetric(const std::string& letter) {
    static const std::size_t symmetric = PositionOf("JS");
    return PositionOf(letter) < symmetric;
}

std::string FundamentalName(std::uint8_t Hole, const std::string& letter) {
    if (Hole) return LetterBeforeSymmetric(letter) ? "EI" : "ES";
    return LetterBeforeSymmetric(letter) ? "es" : "ei";
}

}  // namespace datagen
