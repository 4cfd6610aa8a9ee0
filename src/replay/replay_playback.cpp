#include "replay/replay_playback.h"

#include <algorithm>
#include <ostream>

#include "console/input_ended.h"

namespace {

// A long wait is cut into steps, so that a key stops the replay at once.
constexpr int kWaitStepMs = 50;

const char* kindName(ReplayEvent::Kind kind) {
    switch (kind) {
    case ReplayEvent::Kind::Line:
    case ReplayEvent::Kind::LastPart:
        return "an answer";
    case ReplayEvent::Kind::Key:
        return "a key at a pause";
    case ReplayEvent::Kind::Hurry:
        return "a key during a typed text";
    }
    return "an input";
}

} // namespace

ReplayPlayback::ReplayPlayback(Console& inner, const Replay& replay, ReplayPace pace)
    : Console(lineStream, inner.out()), inner(inner), replay(replay), pace(pace) {
    // Input that is there before the replay starts (a pipe, a file) is not a viewer's key.
    keysStop = !pace.instant && !inner.keyPending();
}

int ReplayPlayback::lineOfNext() const {
    return allTaken() ? 0 : replay.events[next].fileLine;
}

const ReplayEvent* ReplayPlayback::take(ReplayEvent::Kind kind, ReplayEvent::Kind orKind) {
    if (allTaken()) {
        return nullptr;
    }
    const ReplayEvent& event = replay.events[next];
    if (event.kind != kind && event.kind != orKind) {
        throw ReplayMismatch("line " + std::to_string(event.fileLine) + " of the replay holds " +
                             kindName(event.kind) + ", but the game waits for " + kindName(kind));
    }
    ++next;
    return &event;
}

void ReplayPlayback::throwWhatEndedTheInput() const {
    if (inputEndedBy) {
        std::rethrow_exception(inputEndedBy);
    }
}

const ReplayEvent* ReplayPlayback::nextLine() {
    try {
        out() << std::flush;
        wait(ReplayPace::kAnswerMs);
        return take(ReplayEvent::Kind::Line, ReplayEvent::Kind::LastPart);
    } catch (const std::exception&) {
        inputEndedBy = std::current_exception();
        return nullptr;
    }
}

void ReplayPlayback::wait(int milliseconds) {
    int left = pace.scaled(milliseconds);
    if (pace.instant) {
        return;
    }
    do {
        if (keysStop && inner.keyPending()) {
            throw ReplayStopped();
        }
        const int step = std::min(left, kWaitStepMs);
        inner.sleepMs(step);
        left -= step;
    } while (left > 0);
}

void ReplayPlayback::waited() {
    keyChecks = 0;
    hurried = false;
}

void ReplayPlayback::pause() {
    out() << PausePrompt << std::flush;
    wait(ReplayPace::kPauseMs);
    if (take(ReplayEvent::Kind::Key, ReplayEvent::Kind::Key) == nullptr) {
        throw InputEnded();
    }
    waited();
    out() << "\n" << std::flush;
}

bool ReplayPlayback::keyPending() {
    if (!hurried && !allTaken() && replay.events[next].kind == ReplayEvent::Kind::Hurry &&
        replay.events[next].count == keyChecks) {
        ++next;
        hurried = true;
    }
    ++keyChecks;
    return hurried;
}

void ReplayPlayback::sleepMs(int milliseconds) {
    wait(milliseconds);
}

ReplayPlayback::LineGiver::int_type ReplayPlayback::LineGiver::underflow() {
    if (gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
    }
    if (ended) {
        return traits_type::eof();
    }
    const ReplayEvent* event = owner.nextLine();
    if (event == nullptr) {
        ended = true;
        return traits_type::eof();
    }
    owner.waited();
    line = event->text;
    if (event->kind == ReplayEvent::Kind::Line) {
        line += '\n';
    } else {
        ended = true;
    }
    owner.inner.showTypedAnswer(line);
    if (line.empty()) {
        return traits_type::eof();
    }
    setg(line.data(), line.data(), line.data() + line.size());
    return traits_type::to_int_type(*gptr());
}
