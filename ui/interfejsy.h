#pragma once
#include <cstdint>

// Shows, hides, enables, recaptions and places the shared input controls for a
// mode (0..3); any other value changes nothing.
class TForm1;

void ArrangeControls(TForm1& Window, std::uint8_t Mode);
