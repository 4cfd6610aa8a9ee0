#include "replay/replay_session.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "console/input_ended.h"
#include "core/c_random_generator.h"
#include "core/visible_text.h"
#include "game/game.h"
#include "music/music_player.h"
#include "platform/save_platform.h"
#include "replay/discarding_console.h"
#include "replay/replay_pace.h"
#include "replay/replay_playback.h"
#include "replay/replay_reader.h"
#include "replay/scratch_save_folder.h"

namespace {

std::optional<std::string> readWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) {
        return std::nullopt;
    }
    return bytes;
}

std::string refusal(const std::string& file, const std::string& why) {
    return "angelseal: " + visibleText(file) + ": " + why;
}

// Plays the replay once where nothing shows: a replay that does not fit this game to its
// last input is refused before the player sees any of it. Empty when it fits.
std::string replayMisfit(const Replay& replay, const std::string& saveFileName) {
    const ScratchSaveFolder scratch(replay.startingSave, saveFileName,
                                    save_platform::currentProcessId());
    DiscardingConsole nowhere;
    ReplayPlayback playback(nowhere, replay, ReplayPace{true, 1.0});
    CRandomGenerator generator(replay.seed);
    SilentMusicPlayer silence;
    Game game(playback, silence, generator);
    try {
        try {
            game.run();
        } catch (const InputEnded&) {
            playback.throwWhatEndedTheInput();
        }
    } catch (const ReplayMismatch& mismatch) {
        return mismatch.what();
    } catch (const std::exception&) {
        // The game stopped here when it was recorded, too (input ended, or its start failed).
    }
    if (!playback.allTaken()) {
        return "the game ends before line " + std::to_string(playback.lineOfNext()) +
               " of the replay";
    }
    return "";
}

} // namespace

std::optional<std::string> startingSave(const std::string& saveFileName) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(saveFileName, ignored)) {
        return std::nullopt;
    }
    return readWholeFile(saveFileName);
}

std::variant<Replay, std::string> loadReplay(const std::string& file,
                                             const std::string& saveFileName,
                                             const std::string& gameVersion) {
    std::error_code notThere;
    if (std::filesystem::is_directory(file, notThere)) {
        return refusal(file, "a folder, not a replay; the replay was not played");
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return refusal(file,
                       "the replay could not be read (" + std::string(std::strerror(errno)) + ")");
    }
    ReplayReading reading = readReplay(stream);
    if (!reading.replay) {
        return refusal(file, "line " + std::to_string(reading.damagedLine) + ": " + reading.damage +
                                 "; the replay was not played");
    }
    if (reading.replay->gameVersion != gameVersion) {
        return refusal(file, "recorded with Angel Seal " +
                                 visibleText(reading.replay->gameVersion.substr(0, 40)) +
                                 ", and this is Angel Seal " + gameVersion +
                                 "; the replay was not played");
    }
    std::string misfit;
    try {
        misfit = replayMisfit(*reading.replay, saveFileName);
    } catch (const ScratchFolderFailure& failure) {
        return refusal(file, std::string(failure.what()) + "; the replay was not played");
    }
    if (!misfit.empty()) {
        return refusal(file, "this replay does not fit the game: " + misfit +
                                 "; the replay was not played");
    }
    return std::move(*reading.replay);
}
