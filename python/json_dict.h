#pragma once
// The module's answers are the JSON objects pasmir-calc writes, read by
// Python's own json.loads. The reader is imported once, when the module is:
// importing it in a call could leave a child of os.fork() waiting forever for
// the import lock of a thread that was importing it at the fork.
#include <pybind11/pybind11.h>

#include <string>

// Imports json.loads; called while the module is imported.
void ImportJsonReader();

// The JSON object text as a Python dict.
pybind11::object JsonDict(const std::string& Json);
