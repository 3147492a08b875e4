/*
 * Turns a front end's key and text pairs into a search request, or into the first problem met,
 * with the key at fault and an English sentence. Keys are held against the declaration tables
 * first, so an undeclared key is reported even when an operand is missing as well. The operands
 * are then read in table order, and the options last. Each failure returns at once, so a caller
 * gets a complete query or none.
 */
#include "core/fit_query_builder.h"

#include <charconv>
#include <optional>

#include "engine/zamiana.h"

namespace {

// The loop runs on after a match, which is what lets a later duplicate win. The pointer leads into
// the caller's list and lasts only as long as that does; null means the key is absent, unlike an
// empty text.
const std::string* ValueOf(const InputValues& values, std::string_view key) {
    const std::string* found = nullptr;
    for (const InputValue& value : values) {
        if (value.Key == key) found = &value.Text;
    }
    return found;
}

// A key added to a table passes here at once, but has no effect until BuildFitQuery reads it.
bool IsDeclared(std::string_view key) {
    for (const auto& table : {std::span<const InputDeclaration>(kFitQueryOperands), std::span<const InputDeclaration>(kFitQueryOptions),
                              std::span<const InputDeclaration>(kFitQueryFlags)}) {
        for (const InputDeclaration& declaration : table) {
            if (declaration.Key == key) return true;
        }
    }
    return false;
}

FitQueryError Problem(std::string_view key, FitQueryProblem problem, std::string message) {
    return {{std::string(key), std::move(message)}, problem};
}

// The whole text must be digits: "10" gives 10, while "10mm" stops early and "-1", "+5", " 5" or a
// number too large for size_t fail in from_chars.
std::optional<std::size_t> WholeNumber(std::string_view text) {
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::variant<FitQuery, FitQueryError> BuildFitQuery(const InputValues& Values) {
    for (const InputValue& value : Values) {
        if (!IsDeclared(value.Key)) {
            return Problem(value.Key, FitQueryProblem::UnknownInput, "the search takes no '" + value.Key + "'");
        }
    }
    std::optional<double> numbers[3];
    const std::string* texts[3] = {};
    // The places are fixed by kFitQueryOperands: 0 is the size, 1 the minimum, 2 the maximum.
    // Reordering that table would swap the values used below.
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string_view key = kFitQueryOperands[i].Key;
        texts[i] = ValueOf(Values, key);
        if (texts[i] == nullptr) {
            return Problem(key, FitQueryProblem::Missing, "the search needs its " + std::string(kFitQueryOperands[i].ValueName));
        }
        numbers[i] = ParseFinderNumber(*texts[i]);
        if (!numbers[i]) return Problem(key, FitQueryProblem::NotANumber, "'" + *texts[i] + "' is not a number");
        // Tested inside the loop, so a size out of range is reported before a missing or malformed
        // clearance.
        if (i == 0 && !IsFinderSize(*numbers[0])) {
            return Problem(key, FitQueryProblem::SizeOutside, "the size '" + *texts[0] + "' lies outside 0.5 to 3150 mm");
        }
    }
    // Equal bounds pass; 0.05 with 0.009 is refused.
    if (*numbers[1] > *numbers[2]) {
        return Problem("min", FitQueryProblem::Reversed,
                       "the smallest clearance '" + *texts[1] + "' is greater than the largest '" + *texts[2] + "'");
    }
    FitQuery query;
    query.Size = *numbers[0];
    query.SizeText = DecimalNumberText(*texts[0]);
    // The bounds' own digits, beyond a double's, decide where they lie.
    query.MinTenths = WindowMinimumTenthsOf(DecimalNumberText(*texts[1]));
    query.MaxTenths = WindowMaximumTenthsOf(DecimalNumberText(*texts[2]));
    if (const std::string* system = ValueOf(Values, "system")) {
        const auto fitSystem = SystemOfWord(*system);
        if (!fitSystem) {
            return Problem("system", FitQueryProblem::UnknownSystem, "'" + *system + "' is not a system: hole, shaft or both");
        }
        query.System = *fitSystem;
    }
    if (const std::string* limit = ValueOf(Values, "limit")) {
        const auto count = WholeNumber(*limit);
        if (!count) {
            return Problem("limit", FitQueryProblem::BadLimit, "'" + *limit + "' is not a limit: a whole number, 0 for every fit");
        }
        query.Limit = *count;
    }
    if (const std::string* allGrades = ValueOf(Values, "all_grades")) {
        // The match is exact: "True", "1" and an empty text are refused.
        if (*allGrades != "true" && *allGrades != "false") {
            return Problem("all_grades", FitQueryProblem::BadSwitch, "'" + *allGrades + "' is not true or false");
        }
        query.AllGrades = *allGrades == "true";
    }
    return query;
}
