// Being written: an empty body keeps the tree linking until it lands.
#include "ui/proc.h"

void ShowHoleResult(std::uint8_t) {}
void ShowShaftResult(std::uint8_t) {}
void ShowFitResult() {}
void ClearResults() {}
