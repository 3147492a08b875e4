#pragma once
// The middle value of a benchmark's measurements (the upper one of an even
// count), zero for none: steadier than the mean against a few slow runs.
#include <algorithm>
#include <vector>

template <class T>
T Median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? T{} : values[values.size() / 2];
}
