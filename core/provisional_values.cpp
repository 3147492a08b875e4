#include "core/provisional_values.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "engine/record_value.h"
#include "engine/wybor_zakresu.h"

bool IsProvisionalSide(std::string_view Designation, const SideValues& Values) {
    if (Values.Ranges != SizeRanges::Tolerance) return false;
    const std::size_t digits = Designation.find_first_of("0123456789");
    if (digits == std::string_view::npos) return false;
    int grade = 0;
    const auto [end, error] = std::from_chars(Designation.data() + digits, Designation.data() + Designation.size(), grade);
    if (error != std::errc() || end != Designation.data() + Designation.size()) return false;
    // Provisional values lie above 500 mm: a grade that has none in the last
    // range has none at all, and most grades are such, so the size's exact
    // range is only placed for the others.
    if (!IsProvisional(grade, std::numeric_limits<std::uint8_t>::max())) return false;
    return IsProvisional(grade, SizeRange(Values.Nominal));
}
