#pragma once

#include <climits>

// Figures from a hand-edited save can be as large as an int holds; sums of them
// stop at the ends of the int range instead of overflowing.
inline int clampToInt(long long value) {
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

inline int saturatingAdd(int a, int b) {
    return clampToInt(static_cast<long long>(a) + static_cast<long long>(b));
}

// factor x value, stopping at the ends of the int range.
inline int scaled(int factor, int value) {
    return clampToInt(static_cast<long long>(factor) * static_cast<long long>(value));
}
