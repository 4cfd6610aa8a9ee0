#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "game/game.h"
#include "save/memory_save_store.h"
#include "support/hero_builder.h"
#include "support/recording_console.h"
#include "support/recording_music_player.h"
#include "support/run_binary.h"
#include "support/saved_hero.h"
#include "support/scripted_draws.h"
#include "support/temp_dir.h"

namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;

// A level-20 hero of strength 200 with 29 trips behind it, one short of the gate.
const std::string kReadyForTheGate =
    saveBlock({.distanceTravelled = 29, .gold = 0, .level = 20, .strength = 200, .hp = 420});

TEST(GameTravel, BeatingTheBossOnTheThirtiethTripEndsTheGameUnsaved) {
    MemorySaveStore store(kReadyForTheGate);
    RecordingConsole console("1\n1\n0\n");
    console.recordSleeps = false;
    console.keyPendingAfter = 0;
    // The gate, the toss, the boss, a hit of 201 on its 84 hit points, the gold.
    ScriptedDraws draws{2, 0, 0, 0, 0, 60, 0, 0, 3};
    RecordingMusicPlayer music(console);
    Game game(console, music, draws, store);
    game.initGame();
    game.mainMenu();

    EXPECT_FALSE(game.isPlaying());
    EXPECT_EQ(game.activeCharacter().getDistanceTravelled(), 30);
    EXPECT_THAT(console.output(), HasSubstr("NOW GO AND REST OUR HEROES ! \n\n[pause]"));
    EXPECT_THAT(console.output(), EndsWith("[pause]"));
    EXPECT_EQ(store.bytes(), kReadyForTheGate);
    EXPECT_TRUE(draws.allUsed());
}

TEST(GameTravel, AHeroFelledInBattleMeetsTheDeathBranchNextTurn) {
    // A new hero down to its last hit point.
    MemorySaveStore store(saveBlock({.hp = 1}));
    RecordingConsole console("1\n2\n");
    // A fight; the goblin moves first, strikes (7 against 1) and deals 2.
    ScriptedDraws draws{0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 6, 1};
    RecordingMusicPlayer music(console);
    Game game(console, music, draws, store);
    game.initGame();
    game.mainMenu();
    EXPECT_THAT(console.output(), HasSubstr("You've been defeated!\n\n[pause]"
                                            "[stop][music WembDefeat.wav loop]"));
    EXPECT_TRUE(game.isPlaying());

    console.clearOutput();
    game.mainMenu();
    EXPECT_THAT(console.output(), HasSubstr("You've died.....\n\n"));
    EXPECT_FALSE(game.isPlaying());
    EXPECT_TRUE(draws.allUsed());
}

// The real generator, seeded: the first trip is a fight of three rounds, won.
TEST(GameTravelBinary, ASeededFirstTripIsAFightToVictory) {
    TempDir dir;
    startWithSavedHero(dir);
    const BinaryRun run = runGame(dir, "1\n1\n0\n1\n0\n1\n0\n0\n", "--no-music --seed 24");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("An random enemy has appeared!!!"));
    EXPECT_THAT(run.out, HasSubstr("Enemy has been defeated!"));
    EXPECT_THAT(run.out, HasSubstr("You've won!\n*Queue bomb ass victory fanfare!!!\n"));
    EXPECT_THAT(run.out, HasSubstr("Thank you for playing the game"));
}

} // namespace
