/*
 * Lists the fields with three nested loops, band, letter and grade, so a band is finished for all
 * letters before the next one begins. With 56 letters and 18 grades it yields 1008 fields,
 * starting with H5 to H11 and then h5 to h11.
 */
#include "record_order.h"

#include <cctype>

namespace datagen {
namespace {

// Upper case: hole letters, lower case: shaft letters.
const std::vector<std::string> LettersByUse = {
    "H", "h", "G",  "g",  "F",  "f",  "K",  "k",  "JS", "js", "N",  "n",  "P",  "p",
    "S", "s", "R",  "r",  "M",  "m",  "E",  "e",  "D",  "d",  "C",  "c",  "B",  "b",
    "A", "a", "T",  "t",  "U",  "u",  "J",  "j",  "CD", "cd", "EF", "ef", "FG", "fg",
    "V", "v", "X",  "x",  "Y",  "y",  "Z",  "z",  "ZA", "za", "ZB", "zb", "ZC", "zc"};

struct GradeBand {
    int First;
    int Last;
};
// The bands must cover 1 to 18 without overlap, or fields would be missing or doubled.
constexpr GradeBand GradeBands[] = {{5, 11}, {12, 18}, {1, 4}};

}  // namespace

std::vector<FieldKey> FieldsInFileOrder() {
    std::vector<FieldKey> fields;
    for (const auto& band : GradeBands) {
        for (const auto& letter : LettersByUse) {
            const std::uint8_t hole = std::isupper(static_cast<unsigned char>(letter[0])) ? 1 : 0;
            for (int grade = band.First; grade <= band.Last; ++grade) fields.push_back({hole, letter, grade});
        }
    }
    return fields;
}

}  // namespace datagen
