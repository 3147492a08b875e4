#pragma once
// The classes of a request typed as text (pasmir-calc, the Python module), turned into the request of the window
// mode that computes them: one class as the single-field mode ("H7" a hole,
// "g6" a shaft), a fit as the arbitrary-fit mode ("H7/g6"), a general class
// as the general-tolerance mode ("f", "m", "c", "v").
#include <optional>
#include <string>
#include <string_view>

#include "core/compute_core.h"

// A request for SizeText (passed on unread, as the size box would hold it) and
// Classes; none when Classes is not a class, a fit of a hole class and a shaft
// class, or a general class. A class is a deviation letter (upper case for a
// hole, lower case for a shaft, "JS"/"js" included) and a grade 1 to 18.
std::optional<ComputeRequest> ClassRequest(std::string SizeText, std::string_view Classes);
