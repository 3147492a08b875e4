#include "engine/proc.h"

// The interval covered by the ISO 286 range table: zero excluded, 3150 included.
bool IsSizeInRange(double Size) { return 0.0 < Size && Size <= 3150.0; }
