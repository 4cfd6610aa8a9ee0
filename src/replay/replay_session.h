#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>

#include "console/console.h"
#include "music/music_player.h"
#include "replay/replay.h"
#include "replay/replay_pace.h"

// The save file as it stands, as its bytes; none when there is none (what a recording
// keeps of where the game started, and of each save it reads during play).
std::optional<std::string> saveFileBytes(const std::string& saveFileName);

// How a replayed game ended.
struct ReplayOutcome {
    // The game ended of itself (the player quit, or the ending played).
    bool finishedPlaying = false;
    // How the replay ended, for the viewer, when it ended before the game did.
    std::string said;
    // What stopped the game, as an error.
    std::string problem;
};

// What an instant replay holds back at most before it is known to fit: far more than
// any replay a player records shows. A replay that shows more is played twice.
constexpr std::size_t kReplayMostHeldBytes = 64 * 1024 * 1024;

// What a replay may have the game show at most: a screen's worth for its header, and so
// much for each byte of its file. A player's replay shows far less (an answer of two
// bytes brings a screen, and a roster is shown a few times); a replay made to ask for
// more, such as a hoard listed again and again, is refused in time that grows with its
// size only.
constexpr std::size_t kReplayShownBytesAtLeast = 1024 * 1024;
constexpr std::size_t kReplayShownBytesPerByte = 256;
std::size_t mostShownBytesOf(const Replay& replay);

// Plays the replay in the file on console and music, in a scratch folder of its own, or
// gives the one line that says why it cannot be played, with nothing shown: the file
// cannot be read or is damaged, it was recorded by another version of the game, or it
// does not fit this game to its last input, or it would show far more than its size
// allows (mostShownBytesOf). An instant replay plays once, held back until it is known
// to fit; at any other pace it first plays once where nothing shows, and a key stops
// it then too.
std::variant<ReplayOutcome, std::string>
playReplayFile(const std::string& file, const std::string& saveFileName,
               const std::string& gameVersion, Console& console, MusicPlayer& music,
               ReplayPace pace, std::size_t mostHeldBytes = kReplayMostHeldBytes);
