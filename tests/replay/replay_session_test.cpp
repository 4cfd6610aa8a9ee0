#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <variant>

#include "console/screen_reader_console.h"
#include "replay/replay_session.h"
#include "support/in_folder.h"
#include "support/recording_console.h"
#include "support/recording_music_player.h"
#include "support/temp_dir.h"

// A replay played in the game's own process: whether it is held back until it is known
// to fit, played twice because it shows too much to hold, or played at a pace, the
// viewer sees the same screens and hears the same music.

namespace {

const std::filesystem::path kCorpus = ANGELSEAL_REPLAYS;

struct Played {
    std::string screens;
    std::string refusal;
    bool finishedPlaying = false;
};

Played playFile(const std::filesystem::path& file, ReplayPace pace,
                std::size_t mostHeldBytes = kReplayMostHeldBytes, bool screenReader = false) {
    TempDir dir;
    InFolder here(dir.path());
    auto recording = std::make_unique<RecordingConsole>();
    RecordingConsole& screen = *recording;
    screen.recordSleeps = false;
    std::unique_ptr<Console> console = std::move(recording);
    if (screenReader) {
        console = std::make_unique<ScreenReaderConsole>(std::move(console));
    }
    RecordingMusicPlayer music(screen);
    const auto played = playReplayFile(file.string(), "characters.txt", ANGELSEAL_VERSION, *console,
                                       music, pace, mostHeldBytes);
    console->finish(false);
    Played seen;
    seen.screens = screen.output();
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

TEST_P(HeldBackReplay, ShowsWhatAReplayPlayedStraightShows) {
    const Played held = play(GetParam(), ReplayPace{true, 1.0});
    ASSERT_EQ(held.refusal, "");
    EXPECT_THAT(held.screens, testing::HasSubstr("[music "));
    const Played twice = play(GetParam(), ReplayPace{true, 1.0}, 64);
    EXPECT_EQ(twice.refusal, "");
    EXPECT_EQ(twice.screens, held.screens);
    EXPECT_EQ(twice.finishedPlaying, held.finishedPlaying);
    const Played paced = play(GetParam(), ReplayPace{false, 100.0});
    EXPECT_EQ(paced.refusal, "");
    EXPECT_EQ(paced.screens, held.screens);
    EXPECT_EQ(paced.finishedPlaying, held.finishedPlaying);
}

TEST_P(HeldBackReplay, ShowsTheSameTranscriptToAScreenReader) {
    const auto transcript = [](ReplayPace pace, std::size_t mostHeldBytes) {
        return playFile(kCorpus / (std::string(GetParam()) + ".replay"), pace, mostHeldBytes, true);
    };
    const Played held = transcript(ReplayPace{true, 1.0}, kReplayMostHeldBytes);
    ASSERT_EQ(held.refusal, "");
    EXPECT_THAT(held.screens, testing::HasSubstr("Main Menu"));
    EXPECT_EQ(transcript(ReplayPace{true, 1.0}, 64).screens, held.screens);
    EXPECT_EQ(transcript(ReplayPace{false, 100.0}, kReplayMostHeldBytes).screens, held.screens);
}

INSTANTIATE_TEST_SUITE_P(Corpus, HeldBackReplay,
                         testing::Values("boss-victory", "death-and-reload", "store-visit"));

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

} // namespace
