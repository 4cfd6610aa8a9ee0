#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game/game.h"
#include "support/recording_console.h"
#include "support/run_binary.h"
#include "support/scripted_draws.h"
#include "support/temp_dir.h"
#include "support/text_search.h"

namespace {

// A level-20 hero of strength 200 with 29 trips behind it, one short of the gate.
const std::string kReadyForTheGate = "Ann 29 0 20 0 200 10 6 5 420 14 0 -1 Empty 0 -1 0 0 0 0 "
                                     "-1 Empty 0 -1 0 0 0 -1 -1 Empty 0 -1 0 0 0 -1 "
                                     "-1 Empty 0 -1 0 0 0 -1 -1 Empty 0 -1 0 0 0 -1 \n\n\n";

TEST(GameTravel, BeatingTheBossOnTheThirtiethTripEndsTheGameUnsaved) {
    TempDir dir;
    const std::string savePath = dir.file("characters.txt");
    {
        std::ofstream file(savePath, std::ios::binary);
        file << kReadyForTheGate;
    }
    RecordingConsole console("1\n1\n0\n");
    console.recordSleeps = false;
    console.keyPendingAfter = 0;
    // The gate, the toss, the boss, a hit of 201 on its 84 hit points, the gold.
    ScriptedDraws draws{2, 0, 0, 0, 0, 60, 0, 0, 3};
    Game game(console, draws, savePath);
    game.initGame();
    game.mainMenu();

    EXPECT_FALSE(game.isPlaying());
    EXPECT_EQ(game.activeCharacter().getDistanceTravelled(), 30);
    EXPECT_TRUE(contains(console.output(), "NOW GO AND REST OUR HEROES ! \n\n[pause]"));
    EXPECT_TRUE(console.output().ends_with("[pause]"));
    EXPECT_EQ(readWholeFile(savePath), kReadyForTheGate);
    EXPECT_TRUE(draws.allUsed());
}

TEST(GameTravel, AHeroFelledInBattleMeetsTheDeathBranchNextTurn) {
    TempDir dir;
    const std::string savePath = dir.file("characters.txt");
    {
        // A new hero down to its last hit point.
        std::ofstream file(savePath, std::ios::binary);
        file << "Ann 0 100 1 0 5 10 6 5 1 14 0 -1 Empty 0 -1 0 0 0 0 "
                "-1 Empty 0 -1 0 0 0 -1 -1 Empty 0 -1 0 0 0 -1 "
                "-1 Empty 0 -1 0 0 0 -1 -1 Empty 0 -1 0 0 0 -1 \n\n\n";
    }
    RecordingConsole console("1\n2\n");
    // A fight; the goblin moves first, strikes (7 against 1) and deals 2.
    ScriptedDraws draws{0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 6, 1};
    Game game(console, draws, savePath);
    game.initGame();
    game.mainMenu();
    EXPECT_TRUE(contains(console.output(), "You've been defeated!\n\n[pause]"
                                           "[stop][music WembDefeat.wav 0x20019]"));
    EXPECT_TRUE(game.isPlaying());

    console.clearOutput();
    game.mainMenu();
    EXPECT_TRUE(contains(console.output(), "You've died.....\n\n"));
    EXPECT_FALSE(game.isPlaying());
    EXPECT_TRUE(draws.allUsed());
}

// The real generator, seeded: the first trip is a fight of three rounds, won.
TEST(GameTravelBinary, ASeededFirstTripIsAFightToVictory) {
    TempDir dir;
    const BinaryRun run = runGame(dir, "Ann\n1\n1\n0\n1\n0\n1\n0\n0\n", "--no-music --seed 24");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "An random enemy has appeared!!!"));
    EXPECT_TRUE(contains(run.out, "Enemy has been defeated!"));
    EXPECT_TRUE(contains(run.out, "You've won!\n*Queue bomb ass victory fanfare!!!\n"));
    EXPECT_TRUE(contains(run.out, "Thank you for playing the game"));
}

} // namespace
