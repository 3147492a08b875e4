/*
 * Turns the text of a grade rule into a set of grades by splitting it at " or " and adding up what
 * each term covers. ParseGradeRule walks the terms, AddTerm tries the known forms in turn, and
 * GradeOf reads each grade named. All terms write into one rule, so their grades form a union.
 */
#include "grade_rule.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "data_error.h"

namespace datagen {
namespace {

// "IT7" -> 7; anything else, or a grade outside 1..18, gives nothing.
std::optional<int> GradeOf(std::string_view text) {
    if (text.substr(0, 2) != "IT") return std::nullopt;
    text.remove_prefix(2);
    int grade = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), grade);
    // The end check refuses trailing text, so "IT7x" gives nothing although 7 was read.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (grade < MinGrade || grade > MaxGrade) return std::nullopt;
    return grade;
}

void AddGrades(GradeRule& rule, int from, int to) {
    for (int g = from; g <= to; ++g) rule.Grades.set(static_cast<std::size_t>(g));
}

// One term of a rule; false when the text is not a known form.
bool AddTerm(GradeRule& rule, std::string_view term, bool& single) {
    single = false;
    if (term == "all") {
        AddGrades(rule, MinGrade, MaxGrade);
        return true;
    }
    if (term.substr(0, 2) == "<=") {
        const auto g = GradeOf(term.substr(2));
        if (g) AddGrades(rule, MinGrade, *g);
        return g.has_value();
    }
    if (term.substr(0, 1) == ">") {
        const auto g = GradeOf(term.substr(1));
        // The named grade itself is left out: ">IT7" sets bits 8 to 18.
        if (g) AddGrades(rule, *g + 1, MaxGrade);
        return g.has_value();
    }
    // "IT5-IT6" has no "..", so the loop goes on to "-", which splits it at position 3 into IT5
    // and IT6.
    for (std::string_view separator : {"..", "-"}) {
        const auto at = term.find(separator);
        if (at == std::string_view::npos) continue;
        const auto from = GradeOf(term.substr(0, at));
        const auto to = GradeOf(term.substr(at + separator.size()));
        if (!from || !to || *from > *to) return false;
        AddGrades(rule, *from, *to);
        return true;
    }
    const auto g = GradeOf(term);
    if (g) AddGrades(rule, *g, *g);
    single = g.has_value();
    return g.has_value();
}

}  // namespace

GradeRule ParseGradeRule(const std::string& text, const std::string& file, std::size_t line) {
    GradeRule rule;
    std::string_view rest = text;
    int terms = 0;
    bool single = false;
    while (true) {
        const auto at = rest.find(" or ");
        const auto term = rest.substr(0, at);
        if (!AddTerm(rule, term, single)) throw DataError(file, line, "unknown grade rule '" + text + "'");
        ++terms;
        if (at == std::string_view::npos) break;
        rest.remove_prefix(at + 4);
    }
    // AddTerm resets single for each term, so the count is needed too: "<=IT3 or IT7" ends with
    // single true but names several grades.
    rule.SingleGrade = terms == 1 && single;
    return rule;
}

}  // namespace datagen
