#pragma once

#include <cstdint>

// A colour as a terminal reports it and draws it: red, green and blue from 0 to 255.
struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// How bright a colour looks, as the web's accessibility guidelines measure it (0: black,
// 1: white).
double relativeLuminance(Rgb colour);

// How well a colour reads on another, by the same guidelines: the ratio of their relative
// luminances (each plus 0.05), from 1 (the same) to 21 (black and white). Text needs 4.5.
double contrastRatio(Rgb one, Rgb other);
