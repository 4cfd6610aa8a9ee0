#pragma once

#include <string>

// How often piece stands in text (overlapping matches counted once each start).
inline int countOf(const std::string& text, const std::string& piece) {
    int found = 0;
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
        ++found;
    }
    return found;
}
