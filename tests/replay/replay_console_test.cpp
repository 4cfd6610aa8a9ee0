/*
 * Checks the consoles that stand between the game and its player when a replay is recorded or
 * played. A ReplayRecorder wraps a RecordingConsole and writes each line, key wait and key poll
 * through a ReplayWriter. readReplay turns the written text back into a Replay, and a
 * ReplayPlayback feeds its events to the same screen code on a viewer console. playScreens runs
 * one fixed sequence of reads against whichever console it is given, so a recording and its
 * playback compare as plain strings. Further tests cover what playback shows of answers, how it
 * ends, how a timed replay is stopped and how ReplayPace reads a speed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "console/input_ended.h"
#include "replay/replay_playback.h"
#include "replay/replay_reader.h"
#include "replay/replay_recorder.h"
#include "replay/replay_writer.h"
#include "support/recording_console.h"

namespace {

// What a screen does with its console: a line answer, a typed text polling for keys, a
// pause, and what it read, as one string.
std::string playScreens(Console& console) {
    std::string seen;
    std::string name;
    std::getline(console.in(), name);
    seen += "name=" + name + ";";
    // Five polls after the name; with keyPendingAfter set to 3 the first three answer no, which
    // gives sssFF.
    for (int character = 0; character < 5; ++character) {
        seen += console.keyPending() ? "F" : "s";
    }
    console.pause();
    int choice = 0;
    // Only the first number of the line "3 4" is read, and the ignore drops the rest of that line,
    // so the next getline starts on "last".
    console.in() >> choice;
    console.in().ignore(100, '\n');
    seen += ";choice=" + std::to_string(choice) + ";";
    for (int character = 0; character < 3; ++character) {
        seen += console.keyPending() ? "F" : "s";
    }
    std::string rest;
    std::getline(console.in(), rest);
    // (end) is added only when the last read hit the end of input, which tells a final answer
    // without a line end apart from one with it.
    seen += ";rest=" + rest + (console.in().eof() ? "(end)" : "");
    return seen;
}

// Records playScreens on platform into a string stream and reads the text back, with seen getting
// what the screens saw while recording. A damaged recording fails the expectation and yields an
// empty Replay instead of dereferencing nothing.
Replay recordScreens(RecordingConsole& platform, std::string& seen) {
    std::ostringstream file;
    // Version 1.0.0, seed 5 and no starting save.
    ReplayWriter writer(file, "1.0.0", 5, std::nullopt);
    ReplayRecorder recorder(platform, writer);
    seen = playScreens(recorder);
    const ReplayReading reading = readReplay(file.str());
    EXPECT_TRUE(reading.replay) << reading.damage;
    return reading.replay.value_or(Replay{});
}

TEST(ReplayConsoles, GiveBackEveryInputInItsPlace) {
    RecordingConsole platform("Ann\n3 4\nlast");
    platform.keyPendingAfter = 3;
    std::string recorded;
    const Replay replay = recordScreens(platform, recorded);
    EXPECT_EQ(recorded, "name=Ann;sssFF;choice=3;FFF;rest=last(end)");
    const std::vector<ReplayEvent> events = replay.events.unpacked();
    // The three polls that found nothing are kept as one Hurry event of count 3, right after the
    // name line.
    ASSERT_EQ(events.size(), 6U);
    EXPECT_EQ(events[1].kind, ReplayEvent::Kind::Hurry);
    EXPECT_EQ(events[1].count, 3);

    RecordingConsole viewer;
    // Instant pace, so playback does not sleep between events.
    ReplayPlayback playback(viewer, replay, ReplayPace{true, 1.0});
    // The viewer was built with no input, yet the screens must see the same answers, polls and end
    // of input as when recording.
    EXPECT_EQ(playScreens(playback), recorded);
    EXPECT_TRUE(playback.allTaken());
    // A plain RecordingConsole shows nothing for typed text, so the viewer holds only the pause
    // prompt.
    EXPECT_EQ(viewer.output(), "Press any key to continue . . . \n");
}

TEST(ReplayConsoles, EndTheInputWhereTheRecordingEnded) {
    RecordingConsole platform("Ann\n");
    std::string recorded;
    Replay replay;
    {
        std::ostringstream file;
        ReplayWriter writer(file, "1.0.0", 5, std::nullopt);
        ReplayRecorder recorder(platform, writer);
        std::string name;
        std::getline(recorder.in(), name);
        replay = *readReplay(file.str()).replay;
    }
    RecordingConsole viewer;
    ReplayPlayback playback(viewer, replay, ReplayPace{true, 1.0});
    std::string name;
    std::getline(playback.in(), name);
    EXPECT_EQ(name, "Ann");
    // Nothing was recorded after the name, so the next wait ends the input with InputEnded instead
    // of blocking.
    EXPECT_THROW(playback.pause(), InputEnded);
    // The prompt shows before the wait, as it did when the game was recorded.
    EXPECT_EQ(viewer.output(), "Press any key to continue . . . ");
}

// A terminal whose echo of typed lines is the game's own output (the terminal's line
// editing): a replayed answer shows there as typed, where the game takes it.
class EchoingViewer : public RecordingConsole {
public:
    // Wraps each answer in [typed ...] so the test can see where, between the prompts, playback
    // showed it.
    void showTypedAnswer(std::string_view typed) override { out() << "[typed " << typed << "]"; }
};

TEST(ReplayConsoles, ShowEachAnswerWhereAConsoleShowsTyping) {
    RecordingConsole platform("Ann\n3 4\nlast");
    std::string recorded;
    const Replay replay = recordScreens(platform, recorded);
    EchoingViewer viewer;
    ReplayPlayback playback(viewer, replay, ReplayPace{true, 1.0});
    EXPECT_EQ(playScreens(playback), recorded);
    // Each answer appears before the output that follows its read. The last has no line end,
    // because the recording ended inside it.
    EXPECT_EQ(viewer.output(),
              "[typed Ann\n]Press any key to continue . . . \n[typed 3 4\n][typed last]");
}

// What a replay's answers hold is shown as a name is: a terminal obeys none of it.
TEST(ReplayConsoles, ShowAnAnswersControlBytesInCaretForm) {
    // A format-1 replay with no starting save whose only event is an answer written with \x
    // escapes.
    const Replay replay = *readReplay("angelseal replay 1\ngame 1.0.0\nseed 1\nsave none\n"
                                      "l \\x1b]0;TITLE\\x07\\x1b[2J\n")
                               .replay;
    EchoingViewer viewer;
    ReplayPlayback playback(viewer, replay, ReplayPace{true, 1.0});
    std::string name;
    std::getline(playback.in(), name);
    EXPECT_EQ(name, "\x1b]0;TITLE\x07\x1b[2J");
    // The game gets the raw bytes back, while the viewer is shown ESC as ^[ and BEL as ^G.
    EXPECT_EQ(viewer.output(), "[typed ^[]0;TITLE^G^[[2J\n]");
}

// An answer longer than any the game keeps is recorded cut where the game was given it
// cut, so the replay holds no more than the game could use.
TEST(ReplayConsoles, RecordALongLineAsTheGameWasGivenIt) {
    // The first line holds 100000 bytes. The game gets only its first 4096, and the rest of that
    // line is dropped rather than handed over as the next answer.
    RecordingConsole platform(std::string(100000, 'a') + "\nnext\n");
    std::ostringstream file;
    ReplayWriter writer(file, "1.0.0", 5, std::nullopt);
    ReplayRecorder recorder(platform, writer);
    std::string first;
    std::string second;
    std::getline(recorder.in(), first);
    std::getline(recorder.in(), second);
    EXPECT_EQ(first, std::string(4096, 'a'));
    EXPECT_EQ(second, "next");
    // The header, one 4096-byte answer and the short second line stay under 5000 bytes, far below
    // the 100000 typed.
    EXPECT_LT(file.str().size(), 5000U);
}

TEST(ReplayConsoles, RefuseInputOfAnotherKind) {
    const Replay replay =
        *readReplay("angelseal replay 1\ngame 1.0.0\nseed 1\nsave none\nk\n").replay;
    RecordingConsole viewer;
    ReplayPlayback playback(viewer, replay, ReplayPace{true, 1.0});
    int choice = 0;
    // The replay's next event is a key, so reading a number fails the stream instead of taking the
    // key as text.
    EXPECT_FALSE(playback.in() >> choice);
    try {
        // Asks the playback why input stopped; here it must throw a ReplayMismatch that names the
        // file line of the key.
        playback.throwWhatEndedTheInput();
        FAIL() << "a key was taken for an answer";
    } catch (const ReplayMismatch& mismatch) {
        EXPECT_THAT(mismatch.what(), testing::HasSubstr("line 5 of the replay holds a key"));
    }
}

TEST(ReplayConsoles, AViewersKeyStopsATimedReplay) {
    const Replay replay =
        *readReplay("angelseal replay 1\ngame 1.0.0\nseed 1\nsave none\nk\nk\n").replay;
    RecordingConsole viewer;
    viewer.keyPendingAfter = 2;
    // A pace that is not instant makes playback sleep, as the [sleep 50] in the viewer's output
    // shows. A viewer key seen during the two pauses stops it with ReplayStopped.
    ReplayPlayback playback(viewer, replay, ReplayPace{false, 4.0});
    EXPECT_THROW(
        {
            playback.pause();
            playback.pause();
        },
        ReplayStopped);
    EXPECT_THAT(viewer.output(), testing::HasSubstr("[sleep 50]"));
}

TEST(ReplayConsoles, InputWaitingBeforeATimedReplayIsNoViewersKey) {
    const Replay replay =
        *readReplay("angelseal replay 1\ngame 1.0.0\nseed 1\nsave none\nk\n").replay;
    RecordingConsole viewer;
    // A key pending from the very first poll counts as typed before playback began, so this pause
    // must not stop the replay.
    viewer.keyPendingAfter = 0;
    ReplayPlayback playback(viewer, replay, ReplayPace{false, 100.0});
    EXPECT_NO_THROW(playback.pause());
}

TEST(ReplayPace, ReadsInstantOrAFactor) {
    EXPECT_TRUE(ReplayPace::parse("instant")->instant);
    // A factor divides recorded waits: 1200 at 2 gives 600, 100 at 0.5 gives 200, and instant
    // gives 0.
    EXPECT_EQ(ReplayPace::parse("2")->scaled(1200), 600);
    EXPECT_EQ(ReplayPace::parse("0.5")->scaled(100), 200);
    EXPECT_EQ(ReplayPace::parse("instant")->scaled(1200), 0);
    // The refused texts are an empty one, zero, factors out of range on both sides, a negative, a
    // word, exponent notation and trailing letters.
    for (const char* refused : {"", "0", "0.01", "101", "-1", "fast", "1e2", "2x"}) {
        EXPECT_FALSE(ReplayPace::parse(refused)) << refused;
    }
}

} // namespace
