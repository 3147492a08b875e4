// Being written: an empty body keeps the tree linking until it lands.
#include "ui/interfejsy.h"

void ArrangeControls(std::uint8_t) {}
