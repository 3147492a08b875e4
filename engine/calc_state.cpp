// Being written: an empty body keeps the tree linking until it lands.
#include "engine/calc_state.h"

CalcState State;
void ResetCalcState() {}
