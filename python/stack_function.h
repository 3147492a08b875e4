#pragma once
// pasmir.stack: a tolerance chain's figures as the dict pasmir-calc --stack --json writes.
#include <pybind11/pybind11.h>

void DefineStack(pybind11::module_& Module);
