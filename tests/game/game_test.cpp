/*
 * Tests Game's intro, hero naming, main menu, quitting and death branch by driving it through a
 * recording console with scripted keyboard input, a recording music player, scripted draws and an
 * in-memory save store. The music player writes into the same console, so the checked output mixes
 * on-screen text with bracketed markers such as [pause], [cls], [colour N] and [music ...]. Each
 * test builds its own console and game, calls Game's methods in the order a player would reach
 * them, and checks the text, the sleep totals, the roster or the store.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "game/game.h"
#include "save/memory_save_store.h"
#include "support/recording_console.h"
#include "support/recording_music_player.h"
#include "support/scripted_draws.h"
#include "support/text_search.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

class GameTest : public ::testing::Test {
protected:
    // An empty draw script, shared by every test here that needs no random draws.
    ScriptedDraws noDraws{};
    MemorySaveStore store;
};

TEST_F(GameTest, FirstRunPlaysTheIntroCreatesTheHeroAndSaves) {
    RecordingConsole console("Ann\n");
    // The sleeps are still counted and timed (sleepCount and sleptMs are checked below), while the
    // expected output holds no sleep markers.
    console.recordSleeps = false;
    // After five sleeps a key reads as pending, so the intro speeds up to 1 ms per character.
    console.keyPendingAfter = 5;
    RecordingMusicPlayer music(console);
    Game game(console, music, noDraws, store);
    game.initGame();

    const std::string out = console.output();
    EXPECT_THAT(out,
                StartsWith("[music PimIntro.wav loop take-over][colour 11]~1~ The story begins"));
    EXPECT_THAT(out, HasSubstr("once and for all..........\n\n[pause][cls]Enter a name for the "
                               "Character: \nGame has been saved succesfully.\n[stop]"));
    // Ann is accepted on the first try, so the empty-name refusal is never shown.
    EXPECT_THAT(out, Not(HasSubstr("You're not")));
    // 216 + 301 + 800 characters; five at 92 ms before the key, then 1 ms each.
    EXPECT_EQ(console.sleepCount, 1317);
    // 1317 sleeps minus the first five leaves 1312 at 1 ms, giving 460 + 1312 = 1772 ms.
    EXPECT_EQ(console.sleptMs, 5 * 92 + 1312);
    EXPECT_TRUE(store.exists());
    ASSERT_EQ(game.getCharacters().size(), 1U);
    EXPECT_EQ(game.getCharacters()[0].getHp(), 35);
}

TEST_F(GameTest, IntroTypesEachParagraphAtItsOwnPace) {
    RecordingConsole console;
    console.recordSleeps = false;
    RecordingMusicPlayer music(console);
    Game game(console, music, noDraws, store);
    game.introStory();
    // With no key pending, each paragraph keeps its own delay: 19872 + 39732 + 60000 = 119604 ms.
    EXPECT_EQ(console.sleptMs, 216 * 92 + 301 * 132 + 800 * 75);
}

TEST_F(GameTest, NameRules) {
    // typed is read after Ann and Bob already exist; the three counts are how often each refusal
    // appears while the third hero is named.
    struct Case {
        std::string typed;
        std::string accepted;
        int emptyMessages;
        int duplicateMessages;
        int tooLongMessages = 0;
    };
    // The length limit counts characters, not bytes. This 200-byte string of 100 two-byte
    // sequences is accepted, and one more sequence is refused.
    std::string e100;
    for (int i = 0; i < 100; ++i) {
        e100 += "\xC3\xA9"; // é
    }
    // The cases show that Bob is refused while bob is accepted. A blank line after a duplicate
    // draws the duplicate message, not the empty one. The million NUL bytes and the 401 y's each
    // draw the too-long message.
    const Case cases[] = {
        {"Cid\n", "Cid", 0, 0},
        {"Bob\nbob\n", "bob", 0, 1},
        {"Bob\nAnn\nEve\n", "Eve", 0, 2},
        {"\n\nZed\n", "Zed", 2, 0},
        {"Bob\n\nZed\n", "Zed", 0, 2},
        // Blanks alone show as nothing: refused like an empty name.
        {"   \nZed\n", "Zed", 1, 0},
        {" \t\xC2\xA0\xE3\x80\x80\r\nZed\n", "Zed", 1, 0},
        // So do zero-width spaces, joiners, soft hyphens, fillers and lone accents.
        {"\xE2\x80\x8B\nZed\n", "Zed", 1, 0},
        {"\xCC\x81\nZed\n", "Zed", 1, 0},
        {"\xE2\x80\x8B \xE2\x81\xA0\xC2\xAD\xE2\x80\x8D\xE3\x85\xA4\xEF\xB8\x8F\nZed\n", "Zed", 1,
         0},
        // Anything that shows is a name: an accent on a letter, a control shown as ^A.
        {"\xE2\x80\x8B"
         "e\xCC\x81\n",
         "\xE2\x80\x8B"
         "e\xCC\x81",
         0, 0},
        {"\x01\n", "\x01", 0, 0},
        {"Bob\n  \nZed\n", "Zed", 0, 2},
        {" Ann \n", " Ann ", 0, 0},
        {"Sir Ann of Bob\n", "Sir Ann of Bob", 0, 0},
        {std::string(100, 'x') + "\n", std::string(100, 'x'), 0, 0},
        {e100 + "\r\n", e100, 0, 0},
        {std::string(101, 'x') + "\nZed\n", "Zed", 0, 0, 1},
        {e100 + "\xC3\xA9\nZed\n", "Zed", 0, 0, 1},
        {std::string(1'000'000, '\0') + "\nBob\n" + std::string(401, 'y') + "\nZed\n", "Zed", 0, 1,
         2},
    };
    for (const auto& c : cases) {
        // The first two calls take Ann and Bob, so the third call meets names that are already
        // taken.
        RecordingConsole console("Ann\nBob\n" + c.typed);
        RecordingMusicPlayer music(console);
        Game game(console, music, noDraws, store);
        game.createNewCharacter();
        game.createNewCharacter();
        // Only the third call's output is checked.
        console.clearOutput();
        game.createNewCharacter();
        const std::string out = console.output();
        EXPECT_EQ(game.getCharacters().back().getName(), c.accepted) << c.typed;
        // Each newly created hero becomes the active one, here index 2.
        EXPECT_EQ(game.getActiveIndex(), 2) << c.typed;
        EXPECT_EQ(countOf(out, "You're not actually entering anything!\n"), c.emptyMessages)
            << c.typed;
        EXPECT_EQ(countOf(out, "A Character with that name already exists or you're entering a "
                               "null!\n\n"),
                  c.duplicateMessages)
            << c.typed;
        EXPECT_EQ(countOf(out, "That name is too long: a name has at most 100 characters.\n"
                               "Enter a name for the Character: "),
                  c.tooLongMessages)
            << c.typed;
    }
}

// A letter typed as one character or as a letter and its accent is the same name; the
// hero keeps the bytes as typed.
TEST_F(GameTest, NamesThatShowTheSameAreOneName) {
    const std::string composed = "Zo\xC3\xAB";
    const std::string decomposed = "Zoe\xCC\x88";
    for (const auto& [first, second] :
         {std::pair{composed, decomposed}, std::pair{decomposed, composed}}) {
        // second is refused as the same name as first, Zed is accepted, and second plus x differs
        // from both, so it is accepted.
        RecordingConsole console(first + "\n" + second + "\nZed\n" + second + "x\n");
        RecordingMusicPlayer music(console);
        Game game(console, music, noDraws, store);
        game.createNewCharacter();
        game.createNewCharacter();
        game.createNewCharacter();
        ASSERT_EQ(game.getCharacters().size(), 3U);
        EXPECT_EQ(game.getCharacters()[0].getName(), first);
        EXPECT_EQ(game.getCharacters()[1].getName(), "Zed");
        EXPECT_EQ(game.getCharacters()[2].getName(), second + "x");
        // Only the refusal of second shows the duplicate message.
        EXPECT_EQ(countOf(console.output(), "already exists"), 1U);
    }
}

TEST_F(GameTest, MainMenuShowsTheActiveHeroAndLevelUpNotice) {
    // 1 selects Bob, and each 9 answers one main menu with a number outside 0 to 8.
    RecordingConsole console("Ann\nBob\nCid\n1\n9\n9\n");
    RecordingMusicPlayer music(console);
    Game game(console, music, noDraws, store);
    for (int i = 0; i < 3; ++i) {
        game.createNewCharacter();
    }
    game.selectCharacter();
    EXPECT_THAT(console.output(), HasSubstr("=== Select a Character ===\n\n0)  Ann - Level: 1 \n"
                                            "1)  Bob - Level: 1 \n2)  Cid - Level: 1 \n - Choice: "
                                            "Bob has been selected. \n"));
    console.clearOutput();
    // 99 experience is not enough to show the level-up notice; the one more point below makes it
    // appear.
    game.activeCharacter().gainExp(99);
    game.mainMenu();
    const std::string menu = "~~~ Main Menu ~~~ \n\n"
                             "-- Current Character: Bob (Num): 2 / 3 --\n\n" +
                             std::string(30, '-') +
                             "\n\n- (1) Exploring\n- (2) Level Up\n- (3) Rest\n"
                             "- (4) Character Menu\n- (5) Create New Characters\n"
                             "- (6) Save Game\n- (7) Load Game\n- (8) Select Character\n"
                             "- (0) Quit\n - Choice: ";
    // An out-of-range answer prints the catch-all message and a pause, then returns with the game
    // still running.
    EXPECT_EQ(console.output(), "[pause][cls][colour 15][music Prelude.wav loop]" + menu +
                                    "It fucked up, or you fucked up.\n\n[pause]");
    console.clearOutput();
    game.activeCharacter().gainExp(1);
    game.mainMenu();
    EXPECT_THAT(console.output(),
                HasSubstr("~~~ Main Menu ~~~ \n\n[[ A Level Up is avaible!!! ]]\n\n-- "));
    EXPECT_TRUE(game.isPlaying());
}

TEST_F(GameTest, QuitSaysFarewellAndSavesNothing) {
    RecordingConsole console("Ann\n0\n");
    RecordingMusicPlayer music(console);
    Game game(console, music, noDraws, store);
    game.createNewCharacter();
    console.clearOutput();
    game.mainMenu();
    EXPECT_FALSE(game.isPlaying());
    EXPECT_THAT(console.output(),
                HasSubstr(" - Choice: Thank you for playing the game\n\n[pause]"));
    // Quitting from the menu writes no save.
    EXPECT_FALSE(store.exists());
}

TEST_F(GameTest, DeadHeroIsAskedToReloadOrQuit) {
    // 3 is not a valid answer to the yes/no question, so it is refused once before 2 declines the
    // reload.
    RecordingConsole console("Ann\n3\n2\n");
    RecordingMusicPlayer music(console);
    Game game(console, music, noDraws, store);
    game.createNewCharacter();
    // Damage far above the new hero's hit points leaves it dead, which sends mainMenu to the death
    // question.
    game.activeCharacter().takeDamage(1000);
    console.clearOutput();
    game.mainMenu();
    EXPECT_EQ(console.output(), "[pause][cls][colour 15][music Prelude.wav loop]"
                                "You've died.....\n\nDo you wish to load from your previous "
                                "game?\n(1) Yes | (2) No \n - Choice: "
                                "[cls]Not a valid input.  Try again\n[pause][cls]\n - Choice: "
                                "Thank you for playing the game\n\n[pause]");
    EXPECT_FALSE(game.isPlaying());
}

} // namespace
