#pragma once
// The fit at work's and the press fit's keywords of pasmir.fit and
// pasmir.press_fit, and pasmir.materials.
#include <pybind11/pybind11.h>

#include <string>

#include "core/press_fit_filter.h"

// The keywords of fit() (Press false: the materials and temperatures) or
// press_fit() (also the joint's, the hub's diameter and the length required),
// handed as texts to the core's one builder for a fit of size SizeText. A
// keyword the function does not take, or a value that is no number nor str,
// raises TypeError; a refusal of the builder ValueError, naming the keyword.
WorkSearch WorkSearchOfKeywords(const pybind11::kwargs& Keywords, const std::string& SizeText, bool Press);

// The keywords' part of the docstrings.
extern const char* const FitKeywordsHelp;
extern const char* const PressFitKeywordsHelp;

// pasmir.materials().
void RegisterWorkFunctions(pybind11::module_& Module);
