// Arbitrary bytes as a replay file. A file is refused with a line inside it (or just
// past its end), or taken whole; what was taken writes back into a file that reads as
// the same replay, and plays through its console without ever giving an input of a
// kind other than the one asked for.
//
// The same bytes as what a player types into a recorded game: the recording reads back
// whole, and the game played again from it says, byte for byte, what it said.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/input_ended.h"
#include "console/null_console.h"
#include "core/c_random_generator.h"
#include "game/game.h"
#include "game/startup_failure.h"
#include "items/name_tables.h"
#include "music/music_player.h"
#include "replay/replay_playback.h"
#include "replay/replay_reader.h"
#include "replay/replay_recorder.h"
#include "replay/replay_session.h"
#include "replay/replay_writer.h"
#include "save/file_save_store.h"
#include "scratch_dir.h"

namespace {

void require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

int lineCount(std::string_view text) {
    int lines = 0;
    for (const char character : text) {
        lines += character == '\n' ? 1 : 0;
    }
    return lines + (text.empty() || text.back() != '\n' ? 1 : 0);
}

std::string writeBack(const Replay& replay) {
    std::ostringstream file;
    ReplayWriter writer(file, replay.gameVersion, replay.seed, replay.startingSave);
    for (const ReplayEvent& event : replay.events.unpacked()) {
        switch (event.kind) {
        case ReplayEvent::Kind::Line:
            writer.line(event.text);
            break;
        case ReplayEvent::Kind::LastPart:
            writer.lastPart(event.text);
            break;
        case ReplayEvent::Kind::Key:
            writer.key();
            break;
        case ReplayEvent::Kind::Hurry:
            writer.hurry(event.count);
            break;
        case ReplayEvent::Kind::Load:
            writer.load(event.saveMissing ? std::nullopt : std::optional(event.text));
            break;
        }
    }
    return file.str();
}

bool sameEvents(const Replay& one, const Replay& other) {
    const std::vector<ReplayEvent> first = one.events.unpacked();
    const std::vector<ReplayEvent> second = other.events.unpacked();
    if (first.size() != second.size()) {
        return false;
    }
    for (std::size_t index = 0; index < first.size(); ++index) {
        const ReplayEvent& a = first[index];
        const ReplayEvent& b = second[index];
        if (a.kind != b.kind || a.text != b.text || a.count != b.count ||
            a.saveMissing != b.saveMissing) {
            return false;
        }
    }
    return true;
}

// Takes the inputs the way a game would, by the kind the replay holds next: each line
// comes back as written, and a replay that gives something else than what is asked for
// says so (ReplayMismatch) instead of playing on.
void playThrough(const Replay& replay) {
    NullConsole nowhere;
    ReplayPlayback playback(nowhere, replay, ReplayPace{true, 1.0});
    std::string line;
    try {
        for (const ReplayEvent& event : replay.events.unpacked()) {
            if (event.kind == ReplayEvent::Kind::Key) {
                playback.pause();
            } else if (event.kind == ReplayEvent::Kind::Load) {
                const std::optional<ReplayEvent> read = playback.saveRead();
                require(read && read->text == event.text && read->saveMissing == event.saveMissing);
            } else if (event.kind == ReplayEvent::Kind::Hurry) {
                for (int check = 0; check <= event.count && check < 100000; ++check) {
                    playback.keyPending();
                }
            } else if (std::getline(playback.in(), line)) {
                require(line == event.text);
            } else {
                playback.throwWhatEndedTheInput();
                std::abort();
            }
        }
    } catch (const ReplayMismatch&) {
    }
}

// A console that keeps what the game said, with its waits and clears: a key is always
// there, so every typed text is hurried at once and every wait answered.
class TranscriptConsole : public Console {
public:
    explicit TranscriptConsole(const std::string& typed) : Console(input, output), input(typed) {}

    void clearScreen() override { output << "[cls]"; }
    void pause() override { output << PausePrompt << "\n"; }
    void setColour(int colour) override { output << "[colour " << colour << "]"; }
    bool keyPending() override { return true; }
    void sleepMs(int) override {}
    std::string transcript() const { return output.str(); }

private:
    std::istringstream input;
    std::ostringstream output;
};

const std::string& savePath() {
    static const std::string path = (makeScratchDirectory("replay") / "characters.txt").string();
    return path;
}

// One game from its first run, through console, with the draws of seed; beforeRead
// runs each time it is about to read its save during play.
void playGame(Console& console, unsigned seed, const std::function<void()>& beforeRead) {
    std::remove(savePath().c_str());
    weaponNames.clear();
    armorNames.clear();
    CRandomGenerator generator(seed);
    SilentMusicPlayer music;
    FileSaveStore store(savePath());
    Game game(console, music, generator, store);
    game.beforeSaveRead(beforeRead);
    try {
        game.run();
    } catch (const InputEnded&) {
    } catch (const StartupFailure&) {
    }
}

// What a player typed, recorded and played again, gives the same game.
void recordAndReplay(std::string_view typed) {
    const unsigned seed = typed.empty() ? 0U : static_cast<unsigned char>(typed.front());
    TranscriptConsole player{std::string(typed)};
    std::ostringstream file;
    ReplayWriter writer(file, "1.0.0", seed, std::nullopt);
    ReplayRecorder recorder(player, writer);
    playGame(recorder, seed, [&] { writer.load(saveFileBytes(savePath())); });
    const ReplayReading reading = readReplay(file.str());
    require(reading.replay.has_value());
    TranscriptConsole viewer("");
    ReplayPlayback playback(viewer, *reading.replay, ReplayPace{true, 1.0});
    playGame(playback, reading.replay->seed, [&] {
        const std::optional<ReplayEvent> read = playback.saveRead();
        require(read.has_value());
        std::remove(savePath().c_str());
        if (!read->saveMissing) {
            std::ofstream(savePath(), std::ios::binary) << read->text;
        }
    });
    require(playback.allTaken());
    require(viewer.transcript() == player.transcript());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    recordAndReplay(text);
    const ReplayReading reading = readReplay(text);
    if (!reading.replay) {
        require(reading.damagedLine >= 1 && reading.damagedLine <= lineCount(text) + 1);
        require(!reading.damage.empty());
        return 0;
    }
    const Replay& replay = *reading.replay;
    const ReplayReading again = readReplay(writeBack(replay));
    require(again.replay && again.replay->gameVersion == replay.gameVersion &&
            again.replay->seed == replay.seed &&
            again.replay->startingSave == replay.startingSave && sameEvents(*again.replay, replay));
    playThrough(replay);
    return 0;
}
