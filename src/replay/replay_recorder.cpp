#include "replay/replay_recorder.h"

#include <optional>

#include "console/input.h"

namespace {

// Longer than any answer the game keeps (a name of a hundred characters), and short
// enough that a replay line stays far below the longest a replay may have.
constexpr std::size_t kLongestAnswer = 4096;

} // namespace

ReplayRecorder::ReplayRecorder(Console& inner, ReplayWriter& writer)
    : Console(lineStream, inner.out()), inner(inner), writer(writer) {
    if (inner.runningTranscript()) {
        setRunningTranscript();
    }
}

void ReplayRecorder::pause() {
    inner.pause();
    writer.key();
    waited();
}

bool ReplayRecorder::keyPending() {
    const bool pending = inner.keyPending();
    if (pending && !hurried) {
        writer.hurry(keyChecks);
        hurried = true;
    }
    ++keyChecks;
    return pending;
}

void ReplayRecorder::waited() {
    keyChecks = 0;
    hurried = false;
}

ReplayRecorder::LineTaker::int_type ReplayRecorder::LineTaker::underflow() {
    if (gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
    }
    std::optional<InputLine> read = readInputLine(owner.inner.in(), kLongestAnswer);
    if (!read) {
        return traits_type::eof();
    }
    line = std::move(read->text);
    // What the game is given is what the replay holds: a line cut short here is cut
    // short for the game too, and plays again the same.
    if (read->ended) {
        owner.writer.line(line);
        line += '\n';
    } else if (!line.empty()) {
        owner.writer.lastPart(line);
    }
    owner.waited();
    if (line.empty()) {
        return traits_type::eof();
    }
    setg(line.data(), line.data(), line.data() + line.size());
    return traits_type::to_int_type(*gptr());
}
