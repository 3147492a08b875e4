#pragma once
// Requests of the compute core as the window's modes make them, for the tests.
#include <string>

#include "core/compute_core.h"

namespace request {

inline ComputeRequest Single(const std::string& size, bool hole, const std::string& letter,
                             const std::string& grade) {
    return SingleFieldRequest(size, hole, letter, grade);
}

// holeField and shaftField as the fit lists show them; the basic one of the system is H.. or h...
inline ComputeRequest Normal(const std::string& size, bool holeBasis, const std::string& holeField,
                             const std::string& shaftField) {
    ComputeRequest r = Single(size, holeBasis, holeField, shaftField);
    r.Mode = ComputeMode::NormalFit;
    return r;
}

inline ComputeRequest Arbitrary(const std::string& size, const std::string& holeLetter, const std::string& holeGrade,
                                const std::string& shaftLetter, const std::string& shaftGrade) {
    ComputeRequest r = Single(size, true, holeLetter, holeGrade);
    r.Mode = ComputeMode::ArbitraryFit;
    r.List3 = shaftLetter;
    r.List4 = shaftGrade;
    return r;
}

inline ComputeRequest General(const std::string& size, const std::string& cls) {
    ComputeRequest r = Single(size, true, cls, "");
    r.Mode = ComputeMode::GeneralTolerance;
    return r;
}

}  // namespace request
