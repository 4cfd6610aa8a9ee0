#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "replay/replay.h"

// What reading a replay file found: the replay, or the first line where the file is
// damaged and why. A file is taken whole or not at all, so a damaged one is never
// played up to its damage.
struct ReplayReading {
    std::optional<Replay> replay;
    int damagedLine = 0;
    std::string damage;
    // The file is whole, but its starting save is not the one it was recorded with.
    bool startingSaveAltered = false;
};

ReplayReading readReplay(std::string_view text);
