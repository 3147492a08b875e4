#pragma once
// The `grade_rule` column of the fundamental-deviation tables: for which grades
// a row holds ("all", "IT7", "<=IT8", ">IT7", "IT5-IT6", "IT4..IT7",
// "<=IT3 or >IT7").
#include <bitset>
#include <cstddef>
#include <string>

namespace datagen {

inline constexpr int MinGrade = 1;
inline constexpr int MaxGrade = 18;

struct GradeRule {
    std::bitset<MaxGrade + 1> Grades;  // bit n: the row holds for grade n
    // A rule that names one grade ("IT6") wins over a rule of several grades.
    bool SingleGrade = false;

    bool Holds(int grade) const { return Grades.test(static_cast<std::size_t>(grade)); }
};

// Throws DataError (file:line) for a rule it does not know.
GradeRule ParseGradeRule(const std::string& text, const std::string& file, std::size_t line);

}  // namespace datagen
