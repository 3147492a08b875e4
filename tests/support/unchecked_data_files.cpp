// Linked into the tests' own builds of the programs (pasmir-calc-fixtures, the
// Python module's fixture build) and into nothing that ships: there the data
// files beside the program are a test's own small ones, which the build's
// digests do not describe, so they are read as they are.
#include "engine/data_files.h"

namespace {
[[maybe_unused]] const bool OwnFilesAccepted = [] {
    CheckBoundDataFiles = false;
    return true;
}();
}  // namespace
