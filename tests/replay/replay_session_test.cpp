/*
 * Plays replay files in the test's own process and checks that three ways of playing agree: held
 * back under the default byte limit, held back under a 64-byte limit, and paced at 100.0. Each
 * play goes through playFile, which captures screens and music in one RecordingConsole, optionally
 * behind a ScreenReaderConsole, and reduces playReplayFile's result to a refusal text or a
 * finishedPlaying flag. Other replays are made by recording a real Game whose save is changed just
 * before each read. Those are played back, or spliced so that their save reads fall out of step
 * with the game's, to check what is shown and what is refused.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "console/screen_reader_console.h"
#include "core/c_random_generator.h"
#include "game/game.h"
#include "replay/record_file.h"
#include "replay/replay_recorder.h"
#include "replay/replay_session.h"
#include "save/file_save_store.h"
#include "save/save_file.h"
#include "support/hero_builder.h"
#include "support/in_folder.h"
#include "support/recording_console.h"
#include "support/recording_music_player.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

// A replay played in the game's own process: whether it is held back until it is known
// to fit, played twice because it shows too much to hold, or played at a pace, the
// viewer sees the same screens and hears the same music.

namespace {

// Folder of recorded replays, set by the build; tests add the name and ".replay".
const std::filesystem::path kCorpus = ANGELSEAL_REPLAYS;

// What one play left behind: screens holds all the recording console captured, refusal stays empty
// unless playReplayFile returned a text, and finishedPlaying is set only from a ReplayOutcome.
struct Played {
    std::string screens;
    std::string refusal;
    bool finishedPlaying = false;
};

// Plays one file inside a fresh temporary folder, so the relative "characters.txt" given to
// playReplayFile is looked up there; mostHeldBytes is passed through unchanged.
Played playFile(const std::filesystem::path& file, ReplayPace pace,
                std::size_t mostHeldBytes = kReplayMostHeldBytes, bool screenReader = false) {
    TempDir dir;
    InFolder here(dir.path());
    auto recording = std::make_unique<RecordingConsole>();
    // A reference kept before ownership moves into console, so output can still be read when a
    // screen reader wraps it.
    RecordingConsole& screen = *recording;
    // Pauses stay out of the recording, which lets a paced play compare equal to a held one.
    screen.recordSleeps = false;
    std::unique_ptr<Console> console = std::move(recording);
    if (screenReader) {
        console = std::make_unique<ScreenReaderConsole>(std::move(console));
    }
    // Music is recorded into the same console, which is why "[music " markers show up in screens.
    RecordingMusicPlayer music(screen);
    const auto played = playReplayFile(file.string(), "characters.txt", ANGELSEAL_VERSION, *console,
                                       music, pace, mostHeldBytes);
    console->finish(false);
    Played seen;
    seen.screens = screen.output();
    // A string alternative means the replay was refused; anything else is a ReplayOutcome.
    if (const auto* refused = std::get_if<std::string>(&played)) {
        seen.refusal = *refused;
    } else {
        seen.finishedPlaying = std::get<ReplayOutcome>(played).finishedPlaying;
    }
    return seen;
}

Played play(const std::string& name, ReplayPace pace,
            std::size_t mostHeldBytes = kReplayMostHeldBytes) {
    return playFile(kCorpus / (name + ".replay"), pace, mostHeldBytes);
}

class HeldBackReplay : public testing::TestWithParam<const char*> {};

// All three plays of one replay must show the same screens and end the same way as the first one.
TEST_P(HeldBackReplay, ShowsWhatAReplayPlayedStraightShows) {
    const Played held = play(GetParam(), ReplayPace{true, 1.0});
    ASSERT_EQ(held.refusal, "");
    EXPECT_THAT(held.screens, testing::HasSubstr("[music "));
    // A 64-byte limit is far smaller than these replays, so the session cannot hold them and must
    // play them twice.
    const Played twice = play(GetParam(), ReplayPace{true, 1.0}, 64);
    EXPECT_EQ(twice.refusal, "");
    EXPECT_EQ(twice.screens, held.screens);
    EXPECT_EQ(twice.finishedPlaying, held.finishedPlaying);
    // Not held back; played at a pace of 100.0.
    const Played paced = play(GetParam(), ReplayPace{false, 100.0});
    EXPECT_EQ(paced.refusal, "");
    EXPECT_EQ(paced.screens, held.screens);
    EXPECT_EQ(paced.finishedPlaying, held.finishedPlaying);
}

// The same three plays through a ScreenReaderConsole must give identical transcripts.
TEST_P(HeldBackReplay, ShowsTheSameTranscriptToAScreenReader) {
    const auto transcript = [](ReplayPace pace, std::size_t mostHeldBytes) {
        return playFile(kCorpus / (std::string(GetParam()) + ".replay"), pace, mostHeldBytes, true);
    };
    const Played held = transcript(ReplayPace{true, 1.0}, kReplayMostHeldBytes);
    ASSERT_EQ(held.refusal, "");
    EXPECT_THAT(held.screens, testing::HasSubstr("Main menu, 0 to 8."));
    EXPECT_EQ(transcript(ReplayPace{true, 1.0}, 64).screens, held.screens);
    EXPECT_EQ(transcript(ReplayPace{false, 100.0}, kReplayMostHeldBytes).screens, held.screens);
}

INSTANTIATE_TEST_SUITE_P(Corpus, HeldBackReplay,
                         testing::Values("boss-victory", "death-and-reload", "store-visit"));

// Appending "l 1\n" after the end of store-visit makes the replay run past the end of the game. At
// either pace it must be refused before any screen is shown.
TEST(HeldBackReplay, OneThatDoesNotFitShowsNothingAtAnyPace) {
    TempDir dir;
    std::ofstream(dir.path() / "longer.replay", std::ios::binary)
        << std::ifstream(kCorpus / "store-visit.replay", std::ios::binary).rdbuf() << "l 1\n";
    for (const ReplayPace pace : {ReplayPace{true, 1.0}, ReplayPace{false, 100.0}}) {
        const Played played = playFile(dir.path() / "longer.replay", pace);
        EXPECT_THAT(played.refusal, testing::HasSubstr("does not fit the game: the game ends"));
        EXPECT_EQ(played.screens, "");
    }
}

// A game recorded as the game itself records one, whose save is changed by `changed`
// just before each read during play (an upload on the page, an edit on disk): the
// replay's text.
std::string recordedWithSaveChanged(const std::string& answers,
                                    const std::function<void()>& changed) {
    TempDir dir;
    InFolder here(dir.path());
    // Written before the game starts, so its first read finds a save with 82 gold and 20 hp.
    writeWholeFile("characters.txt", saveBlock({.gold = 82, .hp = 20}));
    RecordFile record("game.replay");
    {
        RecordingConsole player(answers);
        // The recorder stands between the game and the scripted player and writes what passes
        // through it into record.
        ReplayRecorder recorder(player, record.writer());
        SilentMusicPlayer music;
        CRandomGenerator generator(1);
        FileSaveStore store("characters.txt");
        Game game(recorder, music, generator, store);
        // Once the game holds the save, the record is started with the save's path, its lock path
        // and the version.
        game.whenSaveHeld([&] {
            record.start("characters.txt", SaveFile("characters.txt").lockPath(), ANGELSEAL_VERSION,
                         1);
        });
        // change runs before saveRead, so the replay records the save as the game is about to read
        // it, not as it was at the start.
        game.beforeSaveRead([&] {
            changed();
            record.saveRead("characters.txt");
        });
        game.run();
    }
    // Read only after the block above has closed, so the Game and the recorder are already gone.
    return readWholeFile("game.replay");
}

// Writes the replay text to a fresh folder and plays it, held back by default.
Played playText(const std::string& text, ReplayPace pace = ReplayPace{true, 1.0}) {
    TempDir dir;
    writeWholeFile(dir.file("game.replay"), text);
    return playFile(dir.path() / "game.replay", pace);
}

// Answers fed to the recorded game; the replay text is expected to hold "l 7" followed by a load
// line.
const std::string kLoadThenRest = "7\n3\n1\n0\n";

struct ChangedSave {
    const char* name;
    std::function<void()> change;
    const char* shown;
};

// Lets gtest name each case by its name instead of dumping the struct.
void PrintTo(const ChangedSave& changed, std::ostream* out) {
    *out << changed.name;
}

const ChangedSave kChangedSaves[] = {
    {"richer", [] { writeWholeFile("characters.txt", saveBlock({.gold = 9999, .hp = 20})); },
     "Current Gold: 9999"},
    {"gone", [] { std::filesystem::remove("characters.txt"); }, "Nothing was loaded"},
    {"damaged", [] { writeWholeFile("characters.txt", "Ann 0 x\n"); }, "is damaged at line 1"},
};

class RecordedLoad : public testing::TestWithParam<ChangedSave> {};

// The replay shows the save the player's game read, however it changed after the start.
TEST_P(RecordedLoad, ShowsTheSaveTheGameReadAtAnyPace) {
    const std::string replay = recordedWithSaveChanged(kLoadThenRest, GetParam().change);
    // The "l 7" line is followed directly by the recorded read of the save, which the splices
    // below rely on.
    EXPECT_THAT(replay, testing::HasSubstr("\nl 7\nload "));
    for (const ReplayPace pace : {ReplayPace{true, 1.0}, ReplayPace{false, 100.0}}) {
        const Played played = playText(replay, pace);
        EXPECT_EQ(played.refusal, "");
        EXPECT_TRUE(played.finishedPlaying);
        EXPECT_THAT(played.screens, testing::HasSubstr(GetParam().shown));
    }
}

INSTANTIATE_TEST_SUITE_P(Saves, RecordedLoad, testing::ValuesIn(kChangedSaves));

// Where the replay's reads of the save and the game's do not meet, it does not fit.
TEST(RecordedLoad, ReadsThatDoNotMeetTheGamesAreRefused) {
    const std::string replay = recordedWithSaveChanged(kLoadThenRest, [] {});
    // load is where the recorded read begins, and rest is where the following "k" line begins (the
    // +1 skips its leading newline).
    const std::size_t load = replay.find("load ");
    const std::size_t rest = replay.find("\nk\n", load) + 1;
    // Drops the read block, so the replay goes straight on to a key while the game still waits for
    // the save.
    const std::string withoutTheLoad = replay.substr(0, load) + replay.substr(rest);
    // load - 4 also cuts the four characters of "l 7\n" before the read. That line is put back
    // after the read, so the read comes before the game has asked for it.
    const std::string loadTooSoon = replay.substr(0, load - 4) + replay.substr(load, rest - load) +
                                    "l 7\n" + replay.substr(rest);
    EXPECT_THAT(playText(withoutTheLoad).refusal,
                testing::HasSubstr("holds a key at a pause, but the game waits for a read of the "
                                   "save"));
    EXPECT_THAT(playText(loadTooSoon).refusal,
                testing::HasSubstr("holds a read of the save, but the game waits for an answer"));
}

} // namespace
