#pragma once
// pasmir.fit with the fit at work's keywords, pasmir.press_fit and pasmir.materials.
#include <pybind11/pybind11.h>

void RegisterWorkFunctions(pybind11::module_& Module);
