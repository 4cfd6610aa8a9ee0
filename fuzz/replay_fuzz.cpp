// Arbitrary bytes as a replay file. A file is refused with a line inside it (or just
// past its end), or taken whole; what was taken writes back into a file that reads as
// the same replay, and plays through its console without ever giving an input of a
// kind other than the one asked for.

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "replay/discarding_console.h"
#include "replay/replay_playback.h"
#include "replay/replay_reader.h"
#include "replay/replay_writer.h"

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
    for (const ReplayEvent& event : replay.events) {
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
        }
    }
    return file.str();
}

bool sameEvents(const Replay& one, const Replay& other) {
    if (one.events.size() != other.events.size()) {
        return false;
    }
    for (std::size_t index = 0; index < one.events.size(); ++index) {
        const ReplayEvent& a = one.events[index];
        const ReplayEvent& b = other.events[index];
        if (a.kind != b.kind || a.text != b.text || a.count != b.count) {
            return false;
        }
    }
    return true;
}

// Takes the inputs the way a game would, by the kind the replay holds next: each line
// comes back as written, and a replay that gives something else than what is asked for
// says so (ReplayMismatch) instead of playing on.
void playThrough(const Replay& replay) {
    DiscardingConsole nowhere;
    ReplayPlayback playback(nowhere, replay, ReplayPace{true, 1.0});
    std::string line;
    try {
        for (const ReplayEvent& event : replay.events) {
            if (event.kind == ReplayEvent::Kind::Key) {
                playback.pause();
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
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
