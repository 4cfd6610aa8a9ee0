#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "characters/character.h"
#include "console/null_console.h"
#include "items/weapon.h"
#include "replay/replay_reader.h"
#include "replay/replay_session.h"
#include "replay/replay_writer.h"
#include "save/save_file.h"
#include "support/hero_builder.h"
#include "support/in_folder.h"
#include "support/recording_console.h"
#include "support/recording_music_player.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

// A replay asks the game for work in proportion to its size: one made to ask for far
// more (a hoard listed again and again) is refused before anything shows, and the
// viewer's key stops a replay even while it is checked where nothing shows.

namespace {

using ::testing::HasSubstr;

const std::filesystem::path kCorpus = ANGELSEAL_REPLAYS;

// A hero who carries `weapons` weapons, whose replay opens the inventory `rounds` times.
std::string hoardReplay(int weapons, int rounds) {
    TempDir dir;
    Character hoarder = makeHero({.name = "Hoarder"});
    for (int weapon = 0; weapon < weapons; ++weapon) {
        hoarder.addItem(Weapon(1, 6, "Dagger", 1, 3, 1, 0));
    }
    EXPECT_FALSE(SaveFile(dir.file("characters.txt")).save({hoarder}));
    std::ostringstream file;
    ReplayWriter writer(file, ANGELSEAL_VERSION, 1, readWholeFile(dir.file("characters.txt")));
    // The main menu's Character Menu, then its inventory, declining to equip, again and
    // again; then back, and quit.
    writer.key();
    writer.line("4");
    for (int round = 0; round < rounds; ++round) {
        writer.key();
        writer.line("2");
        writer.line("2");
    }
    writer.key();
    writer.line("3");
    writer.key();
    writer.line("0");
    writer.key();
    return file.str();
}

struct Played {
    std::string screens;
    std::string refusal;
    std::string said;
};

Played playText(const std::string& replay, ReplayPace pace, RecordingConsole& screen) {
    TempDir dir;
    writeWholeFile(dir.file("hoard.replay"), replay);
    InFolder here(dir.path());
    screen.recordSleeps = false;
    RecordingMusicPlayer music(screen);
    const auto played = playReplayFile(dir.file("hoard.replay"), "characters.txt",
                                       ANGELSEAL_VERSION, screen, music, pace);
    Played seen;
    seen.screens = screen.output();
    if (const auto* refused = std::get_if<std::string>(&played)) {
        seen.refusal = *refused;
    } else {
        seen.said = std::get<ReplayOutcome>(played).said;
    }
    return seen;
}

TEST(CostlyReplay, IsRefusedInOneLineWithNothingShownAtAnyPace) {
    // Some 25 KB of the game's text a round, for 10 bytes of the replay.
    const std::string replay = hoardReplay(500, 1500);
    for (const ReplayPace pace : {ReplayPace{true, 1.0}, ReplayPace{false, 1.0}}) {
        RecordingConsole screen;
        const Played played = playText(replay, pace, screen);
        EXPECT_THAT(played.refusal, HasSubstr("hoard.replay: its game shows more than "));
        EXPECT_THAT(played.refusal, HasSubstr(" MiB, far more than a replay of "));
        EXPECT_THAT(played.refusal, HasSubstr(" KiB may show; the replay was not played"));
        EXPECT_EQ(played.refusal.find('\n'), std::string::npos) << played.refusal;
        EXPECT_EQ(played.screens, "");
    }
}

TEST(CostlyReplay, AKeyStopsItWhileItIsCheckedAndNothingShows) {
    RecordingConsole screen;
    // No key when it starts; one at the first look after that.
    screen.keyPendingAfter = 1;
    const Played played = playText(hoardReplay(2000, 200), ReplayPace{false, 1.0}, screen);
    EXPECT_EQ(played.refusal, "");
    EXPECT_EQ(played.said, "The replay was stopped.");
    EXPECT_EQ(played.screens, "");
}

TEST(CostlyReplay, APipeThatEndsWhileItIsCheckedIsNoViewersKey) {
    RecordingConsole piped;
    piped.pressedKeys = false;
    // The pipe is still open when the replay starts and ends at the first look after.
    piped.keyPendingAfter = 1;
    const Played played = playText(hoardReplay(2000, 200), ReplayPace{false, 1.0}, piped);
    EXPECT_THAT(played.refusal, HasSubstr("its game shows more than "));
    EXPECT_EQ(played.said, "");
}

// The viewer's console runs out of memory while the replay is checked.
class OutOfMemoryConsole : public RecordingConsole {
public:
    bool keyPending() override {
        if (++asked > 1) {
            throw std::bad_alloc();
        }
        return false;
    }

private:
    int asked = 0;
};

TEST(CostlyReplay, MemoryRunningOutIsNotTakenForAReplayThatDoesNotFit) {
    TempDir dir;
    writeWholeFile(dir.file("hoard.replay"), hoardReplay(2000, 20));
    InFolder here(dir.path());
    OutOfMemoryConsole screen;
    screen.recordSleeps = false;
    RecordingMusicPlayer music(screen);
    EXPECT_THROW(playReplayFile(dir.file("hoard.replay"), "characters.txt", ANGELSEAL_VERSION,
                                screen, music, ReplayPace{false, 1.0}),
                 std::bad_alloc);
    EXPECT_EQ(screen.output(), "");
}

// What a real replay shows, by the bytes of its file: under a quarter of what it may ask.
class RealReplay : public testing::TestWithParam<const char*> {};

TEST_P(RealReplay, ShowsFarLessThanItsSizeAllows) {
    std::ifstream file(kCorpus / (std::string(GetParam()) + ".replay"), std::ios::binary);
    const ReplayReading reading = readReplay(file);
    ASSERT_TRUE(reading.replay.has_value()) << reading.damage;
    TempDir dir;
    InFolder here(dir.path());
    RecordingConsole screen;
    RecordingMusicPlayer music(screen);
    const auto played =
        playReplayFile((kCorpus / (std::string(GetParam()) + ".replay")).string(), "characters.txt",
                       ANGELSEAL_VERSION, screen, music, ReplayPace{true, 1.0});
    ASSERT_TRUE(std::holds_alternative<ReplayOutcome>(played)) << std::get<std::string>(played);
    EXPECT_LT(screen.output().size() * 4, kReplayShownBytesPerByte * reading.replay->fileBytes);
}

INSTANTIATE_TEST_SUITE_P(Corpus, RealReplay,
                         testing::Values("boss-victory", "browser-first-run", "death-and-reload",
                                         "first-run", "store-visit"));

} // namespace
