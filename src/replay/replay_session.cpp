#include "replay/replay_session.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <utility>

#include "console/input_ended.h"
#include "console/null_console.h"
#include "core/c_random_generator.h"
#include "core/visible_text.h"
#include "game/game.h"
#include "game/startup_failure.h"
#include "platform/save_platform.h"
#include "replay/deferred_console.h"
#include "replay/replay_playback.h"
#include "replay/replay_reader.h"
#include "replay/scratch_save_folder.h"
#include "save/file_save_store.h"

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

// The replay in the file, read whole and recorded by this version of the game, or why
// it cannot be played.
std::variant<Replay, std::string> readReplayFile(const std::string& file,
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
    return std::move(*reading.replay);
}

// A replayed game played to its end, and how well the replay fitted it.
struct PlayedReplay {
    ReplayOutcome outcome;
    // Why the replay does not fit the game; empty when it does.
    std::string misfit;
    // The viewer stopped it.
    bool stopped = false;
    // The game showed more than the replay may ask of it, and was given up there.
    bool tooCostly = false;
};

// Plays the game through the replay; the saves it makes go to the current folder, a
// scratch one, and need not outlast the replay.
PlayedReplay playThrough(const Replay& replay, ScratchSaveFolder& scratch, Console& console,
                         MusicPlayer& music, ReplayPace pace, ReplayLimits limits) {
    ReplayPlayback playback(console, replay, pace, limits);
    CRandomGenerator generator(replay.seed);
    FileSaveStore store(scratch.getSaveFileName(), SaveDurability::ForThisRunOnly);
    Game game(playback, music, generator, store);
    game.beforeSaveRead([&] {
        if (const std::optional<ReplayEvent> read = playback.saveRead()) {
            scratch.holdSave(read->saveMissing ? std::nullopt : std::optional(read->text));
        }
    });
    PlayedReplay played;
    try {
        try {
            game.run();
            played.outcome.finishedPlaying = true;
        } catch (const InputEnded&) {
            playback.throwWhatEndedTheInput();
            throw;
        }
    } catch (const InputEnded&) {
        played.outcome.said = "The replay has ended: the recorded game went no further.";
    } catch (const ReplayStopped&) {
        played.outcome.said = "The replay was stopped.";
        played.stopped = true;
        return played;
    } catch (const ReplayTooCostly&) {
        played.tooCostly = true;
        return played;
    } catch (const ReplayMismatch& mismatch) {
        played.misfit = mismatch.what();
        played.outcome.problem = mismatch.what();
    } catch (const std::bad_alloc&) {
        // Not the replay's fault, nor how the game stopped when it was recorded.
        throw;
    } catch (const ScratchFolderFailure&) {
        throw;
    } catch (const StartupFailure& failure) {
        if (failure.outOfMemory()) {
            throw std::bad_alloc();
        }
        played.outcome.problem = failure.what();
    } catch (const std::exception& error) {
        // The game stopped here when it was recorded, too (its start failed).
        played.outcome.problem = error.what();
    }
    if (played.misfit.empty() && !playback.allTaken()) {
        played.misfit =
            "the game ends before line " + std::to_string(playback.lineOfNext()) + " of the replay";
    }
    return played;
}

std::string misfitRefusal(const std::string& file, const std::string& misfit) {
    return refusal(file,
                   "this replay does not fit the game: " + misfit + "; the replay was not played");
}

// A size as a person reads it, to the nearest whole unit.
std::string sizeInWords(std::size_t bytes) {
    constexpr std::size_t kKiB = 1024;
    constexpr const char* kUnits[] = {"bytes", "KiB", "MiB", "GiB"};
    std::size_t unit = 0;
    std::size_t scale = 1;
    while (unit + 1 < std::size(kUnits) && bytes >= scale * kKiB) {
        scale *= kKiB;
        ++unit;
    }
    return std::to_string((bytes + scale / 2) / scale) + " " + kUnits[unit];
}

std::string tooCostlyRefusal(const std::string& file, const Replay& replay) {
    return refusal(file, "its game shows more than " + sizeInWords(mostShownBytesOf(replay)) +
                             ", far more than a replay of " + sizeInWords(replay.fileBytes) +
                             " may show; the replay was not played");
}

// Why a replay played where nothing shows may not be shown, or empty when it may.
std::string refusalAfterCheck(const std::string& file, const Replay& replay,
                              const PlayedReplay& checked) {
    if (checked.tooCostly) {
        return tooCostlyRefusal(file, replay);
    }
    return checked.misfit.empty() ? "" : misfitRefusal(file, checked.misfit);
}

std::string scratchRefusal(const std::string& file, const ScratchFolderFailure& failure) {
    return refusal(file, std::string(failure.what()) + "; the replay was not played");
}

ScratchSaveFolder scratchFolderFor(const Replay& replay, const std::string& saveFileName) {
    return ScratchSaveFolder(replay.startingSave, saveFileName, save_platform::currentProcessId());
}

// Plays the replay where it shows, once it is known to fit.
std::variant<ReplayOutcome, std::string> playShown(const Replay& replay,
                                                   const std::string& saveFileName,
                                                   Console& console, MusicPlayer& music,
                                                   ReplayPace pace, ReplayLimits limits) {
    try {
        ScratchSaveFolder scratch = scratchFolderFor(replay, saveFileName);
        return playThrough(replay, scratch, console, music, pace, limits).outcome;
    } catch (const ScratchFolderFailure& failure) {
        return "angelseal: " + std::string(failure.what()) + "; the replay was not played";
    }
}

// Plays the replay once where nothing shows, then again where it does; the viewer's key
// stops it in either.
std::variant<ReplayOutcome, std::string>
playCheckedFirst(const std::string& file, const Replay& replay, const std::string& saveFileName,
                 Console& console, MusicPlayer& music, ReplayPace pace) {
    ReplayLimits viewersKeys;
    // Input that is there before the replay starts is not a viewer's key, nor is a pipe
    // or a file, which may end at any moment.
    if (console.keysArePressed() && !console.keyPending()) {
        viewersKeys.stoppedBy = &console;
    }
    try {
        ScratchSaveFolder scratch = scratchFolderFor(replay, saveFileName);
        NullConsole nowhere;
        SilentMusicPlayer silence;
        ReplayLimits checking = viewersKeys;
        checking.mostShownBytes = mostShownBytesOf(replay);
        const PlayedReplay checked =
            playThrough(replay, scratch, nowhere, silence, ReplayPace{true, 1.0}, checking);
        if (checked.stopped) {
            return checked.outcome;
        }
        if (std::string refused = refusalAfterCheck(file, replay, checked); !refused.empty()) {
            return refused;
        }
    } catch (const ScratchFolderFailure& failure) {
        return scratchRefusal(file, failure);
    }
    return playShown(replay, saveFileName, console, music, pace, viewersKeys);
}

// Plays an instant replay once, holding back what it shows until it is known to fit;
// shown while its scratch folder is still the current one, as when it plays straight.
std::variant<ReplayOutcome, std::string> playHeldBack(const std::string& file, const Replay& replay,
                                                      const std::string& saveFileName,
                                                      Console& console, MusicPlayer& music,
                                                      std::size_t mostHeldBytes) {
    DeferredConsole held(console, music, mostHeldBytes);
    try {
        ScratchSaveFolder scratch = scratchFolderFor(replay, saveFileName);
        ReplayLimits checking;
        checking.mostShownBytes = mostShownBytesOf(replay);
        const PlayedReplay played =
            playThrough(replay, scratch, held, held.music(), ReplayPace{true, 1.0}, checking);
        if (std::string refused = refusalAfterCheck(file, replay, played); !refused.empty()) {
            return refused;
        }
        if (!held.overflowed()) {
            held.showHeld();
            return played.outcome;
        }
    } catch (const ScratchFolderFailure& failure) {
        return scratchRefusal(file, failure);
    }
    return playShown(replay, saveFileName, console, music, ReplayPace{true, 1.0}, {});
}

} // namespace

std::size_t mostShownBytesOf(const Replay& replay) {
    return kReplayShownBytesAtLeast + kReplayShownBytesPerByte * replay.fileBytes;
}

std::optional<std::string> saveFileBytes(const std::string& saveFileName) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(saveFileName, ignored)) {
        return std::nullopt;
    }
    return readWholeFile(saveFileName);
}

std::variant<ReplayOutcome, std::string>
playReplayFile(const std::string& file, const std::string& saveFileName,
               const std::string& gameVersion, Console& console, MusicPlayer& music,
               ReplayPace pace, std::size_t mostHeldBytes) {
    std::variant<Replay, std::string> read = readReplayFile(file, gameVersion);
    if (std::string* refused = std::get_if<std::string>(&read)) {
        return std::move(*refused);
    }
    const Replay& replay = std::get<Replay>(read);
    if (pace.instant) {
        return playHeldBack(file, replay, saveFileName, console, music, mostHeldBytes);
    }
    return playCheckedFirst(file, replay, saveFileName, console, music, pace);
}
