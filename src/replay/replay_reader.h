#pragma once

#include <cstddef>
#include <istream>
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

// No replay the game writes comes near these: a file past either is refused as soon as
// the reading gets there, so a stream without end costs no more than this.
constexpr std::size_t kReplayMaxLineBytes = 64 * 1024;
constexpr std::size_t kReplayMaxBytes = 8 * 1024 * 1024;

// Reads the replay a line at a time, up to its end or its first damage.
ReplayReading readReplay(std::istream& file);
ReplayReading readReplay(std::string_view text);

// At most the first few bytes of a line of a replay, in the caret form names are
// shown in: a refusal quotes no more of a stranger's file, and nothing the terminal obeys.
std::string quotedExcerpt(std::string_view line);
