#pragma once

#include <optional>
#include <string>
#include <vector>

// One input the game consumed, as a replay keeps it.
struct ReplayEvent {
    enum class Kind {
        // A line answer, read up to and with its line end.
        Line,
        // The input's last part, without a line end: the input ended right after it.
        LastPart,
        // A key at a "Press any key" wait.
        Key,
        // A key that hurried a typed text; count is how many key checks of that text
        // came before it.
        Hurry,
    };
    Kind kind = Kind::Line;
    std::string text;
    int count = 0;
    // Where it stands in the replay file (1 is the first line).
    int fileLine = 0;
};

// A recorded game: everything needed to play it again, byte for byte.
struct Replay {
    std::string gameVersion;
    unsigned seed = 0;
    // The save file's bytes when the game started, or none when there was none.
    std::optional<std::string> startingSave;
    std::vector<ReplayEvent> events;
};
