#pragma once

#include <cstddef>
#include <exception>
#include <istream>
#include <limits>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/forwarding_output.h"
#include "replay/replay.h"
#include "replay/replay_pace.h"

// The viewer pressed a key (or the page's own stop) during a replay.
class ReplayStopped : public std::runtime_error {
public:
    ReplayStopped() : std::runtime_error("replay stopped") {}
};

// The game asked for another kind of input than the replay holds next: the replay was
// not recorded with this game, or the file was edited.
class ReplayMismatch : public std::runtime_error {
public:
    explicit ReplayMismatch(const std::string& what) : std::runtime_error(what) {}
};

// The game showed more than the replay may ask of it (ReplayLimits::mostShownBytes).
class ReplayTooCostly : public std::runtime_error {
public:
    ReplayTooCostly() : std::runtime_error("replay too costly") {}
};

// Who may stop a replay, and how much it may show before it is given up.
struct ReplayLimits {
    // The console whose key stops the replay (the viewer's, even while the game shows
    // nothing), or none.
    Console* stoppedBy = nullptr;
    // The most the game may write before the replay is given up (ReplayTooCostly).
    std::size_t mostShownBytes = std::numeric_limits<std::size_t>::max();
};

// A console that plays a replay: the game's output goes to the platform's console as
// it would in play, and its input comes from the replay, at the chosen pace. When the
// replay has no more input, the input ends there (InputEnded), as it did when recorded.
// Away from instant pace, a key pressed by the viewer stops the replay.
class ReplayPlayback : public Console {
public:
    ReplayPlayback(Console& inner, const Replay& replay, ReplayPace pace);
    // With limits: the key of limits.stoppedBy stops it at any pace, and it is given up
    // once the game has shown more than limits.mostShownBytes.
    ReplayPlayback(Console& inner, const Replay& replay, ReplayPace pace, ReplayLimits limits);

    void clearScreen() override;
    void pause() override;
    void setColour(int colour) override;
    bool keyPending() override;
    bool typesText() override { return inner.typesText(); }
    void askingNumber(int low, int high) override { inner.askingNumber(low, high); }
    void sleepMs(int milliseconds) override;
    void wordAhead(std::string_view word) override { inner.wordAhead(word); }
    void finish(bool lastWordsStay) override { inner.finish(lastWordsStay); }
    std::string outputFailure() override { return inner.outputFailure(); }

    // The game is about to read its save during play: the save as the recorded game
    // read it there, or none when the replay keeps no reads of the save (its first
    // format), in which case the game reads the saves it wrote itself. Throws
    // ReplayMismatch when the replay holds another input next, InputEnded when it has
    // no more.
    std::optional<ReplayEvent> saveRead();

    // True once the game has taken every input of the replay.
    bool allTaken() const { return next.atEnd(); }
    // The replay file's line of the first input not taken, 0 when all were.
    int lineOfNext() const;
    // A stream swallows what its buffer throws and only ends: after the game's input has
    // ended, this throws what ended it (ReplayStopped, ReplayMismatch, ReplayTooCostly),
    // if anything did.
    void throwWhatEndedTheInput() const;

private:
    class LineGiver : public std::streambuf {
    public:
        explicit LineGiver(ReplayPlayback& owner) : owner(owner) {}

    protected:
        int_type underflow() override;

    private:
        int_type giveNextLine();

        ReplayPlayback& owner;
        std::string line;
        bool ended = false;
    };
    const ReplayEvent* nextLine();

    // The next event, which must be of one of the kinds asked for; null at the end.
    const ReplayEvent* take(ReplayEvent::Kind kind, ReplayEvent::Kind orKind);
    void wait(int milliseconds);
    void waited();
    // Between the game's steps: throws when the viewer's key stops the replay or the
    // game has shown too much for it.
    void checkLimits();
    void countShown(std::string_view bytes);

    Console& inner;
    bool recordsLoads;
    ReplayPace pace;
    ReplayLimits limits;
    std::size_t shownBytes = 0;
    // The steps and the bytes shown when the viewer's keys were last looked at.
    std::size_t stepsSinceKeysSeen = 0;
    std::size_t shownWhenKeysSeen = 0;
    ReplayEvents::Cursor next;
    // The input last taken, kept while the game reads it.
    ReplayEvent taken;
    int keyChecks = 0;
    bool hurried = false;
    std::exception_ptr inputEndedBy;
    LineGiver lines{*this};
    std::istream lineStream{&lines};
    ForwardingOutput shown{[this](std::string_view bytes) { countShown(bytes); },
                           [this] { inner.out().flush(); }};
    std::ostream shownStream{&shown};
};
