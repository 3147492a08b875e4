#pragma once
// The tolerance chain's answer (python/stack_function.cpp) is the JSON object
// pasmir-calc writes, read by Python's own json.loads; every other answer is
// written into its dict directly (python/dict_writer.h). The reader is
// imported once, when the module is:
// importing it in a call could leave a child of os.fork() waiting forever for
// the import lock of a thread that was importing it at the fork.
#include <pybind11/pybind11.h>

#include <string>

// Imports json.loads; called while the module is imported.
void ImportJsonReader();

// The JSON object text as a Python dict.
pybind11::object JsonDict(const std::string& Json);
