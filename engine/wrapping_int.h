#pragma once
// 32-bit integer arithmetic that wraps as the original integer type does,
// instead of being undefined on overflow (a damaged data file can hold anything).
#include <cstdint>

inline std::int32_t WrappingSubtract(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

inline std::int32_t WrappingNegate(std::int32_t a) { return WrappingSubtract(0, a); }
