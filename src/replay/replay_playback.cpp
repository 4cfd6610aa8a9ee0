#include "replay/replay_playback.h"

#include <algorithm>
#include <new>
#include <ostream>

#include "console/input_ended.h"
#include "core/visible_text.h"

namespace {

// A long wait is cut into steps, so that a key stops the replay at once.
constexpr int kWaitStepMs = 50;

// Where nothing waits (a replay checked before it shows, an instant one), the viewer's
// keys are looked at after this many of the game's steps or bytes shown: often enough
// to stop at once, seldom enough to cost nothing.
constexpr std::size_t kStepsBetweenKeyLooks = 1024;
constexpr std::size_t kBytesBetweenKeyLooks = 64 * 1024;

ReplayLimits keysOfInnerAwayFromInstant(Console& inner, ReplayPace pace) {
    ReplayLimits limits;
    // Input that is there before the replay starts is not a viewer's key, nor is a pipe
    // or a file, which may end at any moment.
    if (!pace.instant && inner.keysArePressed() && !inner.keyPending()) {
        limits.stoppedBy = &inner;
    }
    return limits;
}

const char* kindName(ReplayEvent::Kind kind) {
    switch (kind) {
    case ReplayEvent::Kind::Line:
    case ReplayEvent::Kind::LastPart:
        return "an answer";
    case ReplayEvent::Kind::Key:
        return "a key at a pause";
    case ReplayEvent::Kind::Hurry:
        return "a key during a typed text";
    case ReplayEvent::Kind::Load:
        return "a read of the save";
    }
    return "an input";
}

} // namespace

ReplayPlayback::ReplayPlayback(Console& inner, const Replay& replay, ReplayPace pace)
    : ReplayPlayback(inner, replay, pace, keysOfInnerAwayFromInstant(inner, pace)) {}

ReplayPlayback::ReplayPlayback(Console& inner, const Replay& replay, ReplayPace pace,
                               ReplayLimits limits)
    : Console(lineStream, shownStream), inner(inner), recordsLoads(replay.recordsLoads), pace(pace),
      limits(limits), next(replay.events) {
    if (inner.runningTranscript()) {
        setRunningTranscript();
    }
}

void ReplayPlayback::countShown(std::string_view bytes) {
    shownBytes += bytes.size();
    inner.out().write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void ReplayPlayback::checkLimits() {
    if (shownBytes > limits.mostShownBytes) {
        throw ReplayTooCostly();
    }
    if (limits.stoppedBy == nullptr) {
        return;
    }
    ++stepsSinceKeysSeen;
    if (stepsSinceKeysSeen < kStepsBetweenKeyLooks &&
        shownBytes - shownWhenKeysSeen < kBytesBetweenKeyLooks) {
        return;
    }
    stepsSinceKeysSeen = 0;
    shownWhenKeysSeen = shownBytes;
    // A wait of nothing lets the page run on, so that its keys reach the game.
    limits.stoppedBy->sleepMs(0);
    if (limits.stoppedBy->keyPending()) {
        throw ReplayStopped();
    }
}

void ReplayPlayback::clearScreen() {
    checkLimits();
    inner.clearScreen();
}

void ReplayPlayback::setColour(int colour) {
    checkLimits();
    inner.setColour(colour);
}

int ReplayPlayback::lineOfNext() const {
    return allTaken() ? 0 : next.current().fileLine;
}

const ReplayEvent* ReplayPlayback::take(ReplayEvent::Kind kind, ReplayEvent::Kind orKind) {
    if (allTaken()) {
        return nullptr;
    }
    const ReplayEvent& event = next.current();
    if (event.kind != kind && event.kind != orKind) {
        throw ReplayMismatch("line " + std::to_string(event.fileLine) + " of the replay holds " +
                             kindName(event.kind) + ", but the game waits for " + kindName(kind));
    }
    taken = event;
    next.advance();
    return &taken;
}

void ReplayPlayback::throwWhatEndedTheInput() const {
    if (inputEndedBy) {
        std::rethrow_exception(inputEndedBy);
    }
    // The replay's input only ever ends: a stream goes bad when what it was reading into
    // could not grow, and takes that for the input's end.
    if (lineStream.bad()) {
        throw std::bad_alloc();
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
    checkLimits();
    int left = pace.scaled(milliseconds);
    if (pace.instant) {
        return;
    }
    do {
        if (limits.stoppedBy != nullptr && limits.stoppedBy->keyPending()) {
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
    checkLimits();
    if (!hurried && !allTaken() && next.current().kind == ReplayEvent::Kind::Hurry &&
        next.current().count == keyChecks) {
        next.advance();
        hurried = true;
    }
    ++keyChecks;
    return hurried;
}

std::optional<ReplayEvent> ReplayPlayback::saveRead() {
    if (!recordsLoads) {
        return std::nullopt;
    }
    checkLimits();
    const ReplayEvent* read = take(ReplayEvent::Kind::Load, ReplayEvent::Kind::Load);
    if (read == nullptr) {
        throw InputEnded();
    }
    return *read;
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
    try {
        return giveNextLine();
    } catch (const std::exception&) {
        owner.inputEndedBy = std::current_exception();
        ended = true;
        return traits_type::eof();
    }
}

ReplayPlayback::LineGiver::int_type ReplayPlayback::LineGiver::giveNextLine() {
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
    // Shown as a name is: the terminal obeys none of a replay's bytes.
    owner.inner.showTypedAnswer(visibleText(event->text) +
                                (event->kind == ReplayEvent::Kind::Line ? "\n" : ""));
    if (line.empty()) {
        return traits_type::eof();
    }
    setg(line.data(), line.data(), line.data() + line.size());
    return traits_type::to_int_type(*gptr());
}
