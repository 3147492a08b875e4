#pragma once
// Exact decimals live in the engine, which places a typed size in its range by
// its exact value; the front ends' figures use the same type.
#include "engine/exact_decimal.h"
