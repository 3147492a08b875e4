#pragma once
#include <array>

// The linear light, 0 to 1, of each 8-bit sRGB channel value (linear_channel.cpp).
extern const std::array<double, 256> kLinearChannel;
