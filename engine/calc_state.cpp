#include "engine/calc_state.h"

#include <new>

CalcState State;

void ResetCalcState() {
    // Rebuilding the instance in place gives every field, present and future,
    // its start value; the destructor closes a file left open by a failed read.
    State.~CalcState();
    ::new (static_cast<void*>(&State)) CalcState();
}
