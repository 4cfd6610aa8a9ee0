/*
 * Parses the pace option and scales the game's waits by it.
 */
#include "replay/replay_pace.h"

#include <cmath>
#include <cstdlib>
#include <string>

std::optional<ReplayPace> ReplayPace::parse(std::string_view text) {
    if (text == "instant") {
        return ReplayPace{true, 1.0};
    }
    if (text.empty() || text.size() > 12 ||
        text.find_first_not_of("0123456789.") != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string owned(text);
    char* end = nullptr;
    const double factor = std::strtod(owned.c_str(), &end);
    // strtod stopping early refuses texts that the character filter lets through, such as "1.2.3"
    // or ".".
    if (end != owned.c_str() + owned.size() || !(factor >= 0.1 && factor <= 100)) {
        return std::nullopt;
    }
    return ReplayPace{false, factor};
}

int ReplayPace::scaled(int milliseconds) const {
    if (instant) {
        return 0;
    }
    // Factor 2 halves a wait: 1200 ms becomes 600.
    return static_cast<int>(std::lround(milliseconds / factor));
}
