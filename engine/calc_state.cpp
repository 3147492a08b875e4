#include "engine/calc_state.h"

#include <new>

DataFiles State;

void ResetCalcState() {
    // Rebuilding the instance in place gives every member, present and future,
    // its start value; the destructor closes a file left open by a failed read.
    State.~DataFiles();
    ::new (static_cast<void*>(&State)) DataFiles();
}
