#pragma once
#include <cstdint>

// Shows, hides, enables, recaptions and places the shared input controls for a
// mode (0..3); any other value changes nothing.
void ArrangeControls(std::uint8_t Mode);
