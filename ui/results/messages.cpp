// Being written: an empty body keeps the tree linking until it lands.
#include "ui/proc.h"

void ShowError(std::uint8_t) {}
