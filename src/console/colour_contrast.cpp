/*
 * Turns 0-255 channels into linear light, weights them into a luminance, and divides the brighter
 * luminance by the darker.
 */
#include "console/colour_contrast.h"

#include <algorithm>
#include <cmath>

namespace {

double linear(std::uint8_t channel) {
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

} // namespace

double relativeLuminance(Rgb colour) {
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) +
           0.0722 * linear(colour.blue);
}

double contrastRatio(Rgb one, Rgb other) {
    const double first = relativeLuminance(one);
    const double second = relativeLuminance(other);
    // Taking max over min keeps the ratio at least 1 whichever colour comes first.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}
