#include "engine/proc.h"

namespace {

SideTenths TenthsOf(const FoundDeviations& found, std::int64_t perUnit) {
    return {found.Upper * perUnit, found.Lower * perUnit, found.Tolerance * perUnit};
}

}  // namespace

SideTenths ComputeLimits(std::uint8_t Grade, const FoundDeviations& Found) {
    SideTenths tenths = TenthsOf(Found, TenthsPerFileUnit(Grade));
    // js and JS: the half unit the file cannot hold (engine/record_value.h).
    tenths.Upper += Found.HalfTenths;
    tenths.Lower -= Found.HalfTenths;
    tenths.Tolerance += 2 * std::int64_t{Found.HalfTenths};
    return tenths;
}

SideTenths ComputeGeneralLimits(const FoundDeviations& Found) {
    // The file's micrometres are ten tenths each; in 64 bits, so that no pair
    // of stored values can wrap.
    return {std::int64_t{Found.Upper} * 10, std::int64_t{Found.Lower} * 10,
            (std::int64_t{Found.Upper} - Found.Lower) * 10};
}

std::optional<SideTenths> FindField(RecordFile& ToleranceFile, std::uint8_t Hole, std::string_view Letter,
                                    std::uint8_t Grade, double Size, std::string_view SizeText) {
    const std::optional<FoundDeviations> found =
        FindDeviations(ToleranceFile, Hole, Letter, Grade, Size, nullptr, SizeText);
    if (!found) return std::nullopt;
    return ComputeLimits(Grade, *found);
}
