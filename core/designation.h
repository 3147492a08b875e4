#pragma once
// Field designations as the fit lists show them ("H7", "js6", "JS8", "h11"), split
// into the deviation letter and the grade text, and grade texts turned into the
// one-byte grade the lookups take. Positions count characters, not bytes, so a
// text with non-ASCII characters is cut between characters, never inside one.
#include <cstdint>
#include <string>
#include <string_view>

struct FieldDesignation {
    std::string Letter;     // "H", "js", "JS", ...
    std::string GradeText;  // the text that holds the grade number, not yet converted
};

// Splits a designation. When it begins with TwoLetterPrefix ("js" for shafts,
// "JS" for holes) the letter is that pair and the grade is written in
// characters 3 to 5; otherwise the letter is character 1 and the grade is
// written in characters 2 to 4. Missing characters are simply left out, so
// short or empty texts give short or empty parts.
FieldDesignation SplitDesignation(std::string_view Text, std::string_view TwoLetterPrefix);

// The grade text of a basic field ("H7", "h11"), whose letter is known: the
// characters 2 to 4.
std::string BasicFieldGradeText(std::string_view Text);

// The grade number of a list text: a strict whole number (StrToInt, which raises
// ConvertError for anything else, empty text included), reduced to its low 8 bits.
std::uint8_t GradeFromText(std::string_view Text);
