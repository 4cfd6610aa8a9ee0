#pragma once

#include <optional>
#include <string_view>

// How fast a replay plays: instant, or a factor of the game's own pace (2 is twice as
// fast). At the game's pace a pause waits kPauseMs and an answer kAnswerMs, as if a
// player read the screen and typed.
struct ReplayPace {
    bool instant = false;
    double factor = 1.0;

    static constexpr int kPauseMs = 1200;
    static constexpr int kAnswerMs = 900;

    // "instant", or a factor from 0.1 to 100 ("1", "2", "0.5"); none otherwise.
    static std::optional<ReplayPace> parse(std::string_view text);
    int scaled(int milliseconds) const;
};
