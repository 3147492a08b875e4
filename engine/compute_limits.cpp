#include "engine/proc.h"

namespace {

SideTenths TenthsOf(const FoundDeviations& found, std::int64_t perUnit) {
    return {found.Upper * perUnit, found.Lower * perUnit, found.Tolerance * perUnit};
}

}  // namespace

SideTenths ComputeLimits(std::uint8_t Grade, const FoundDeviations& Found) {
    return TenthsOf(Found, TenthsPerFileUnit(Grade));
}

SideTenths ComputeGeneralLimits(const FoundDeviations& Found) {
    // The file's micrometres are ten tenths each; in 64 bits, so that no pair
    // of stored values can wrap.
    return {std::int64_t{Found.Upper} * 10, std::int64_t{Found.Lower} * 10,
            (std::int64_t{Found.Upper} - Found.Lower) * 10};
}

std::optional<SideTenths> FindField(RecordFile& ToleranceFile, std::uint8_t Hole, std::string_view Letter,
                                    std::uint8_t Grade, double Size) {
    const std::optional<FoundDeviations> found = FindDeviations(ToleranceFile, Hole, Letter, Grade, Size);
    if (!found) return std::nullopt;
    return ComputeLimits(Grade, *found);
}
