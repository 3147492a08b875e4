#pragma once
// A Qt colour as the contrast rules of core/colour_contrast.h take it.
#include <QColor>
#include <cstdint>

#include "core/colour_contrast.h"

inline Rgb8 Rgb8Of(const QColor& colour) {
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}
