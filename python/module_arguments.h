#pragma once
// The module's readings of Python arguments and its answer of a call, shared
// by the functions of pasmir_module.cpp and work_functions.cpp.
#include <pybind11/pybind11.h>

#include <string>

#include "python/guarded_calls.h"

// The size as the text the compute command reads (TypeError for a text, bytes or a bool).
std::string SizeText(pybind11::handle size);
// A class text (TypeError for anything but str); `what` names the argument.
std::string ClassText(pybind11::handle text, const char* what);
// The call's dict, or its error raised as Python's (ValueError, OSError, RuntimeError).
pybind11::object Dict(const CallOutcome& outcome);

// The core computes with the interpreter's lock released, so that other
// Python threads run meanwhile; the core's own lock keeps its one state whole.
template <class Call>
pybind11::object Released(Call&& call) {
    CallOutcome outcome;
    {
        const pybind11::gil_scoped_release release;
        outcome = call();
    }
    return Dict(outcome);
}
