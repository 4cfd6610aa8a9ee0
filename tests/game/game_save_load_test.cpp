/*
 * Tests saving and loading the roster through Game. A MemorySaveStore holds the bytes where only
 * the content matters, and a FileSaveStore is used where the file on disk is the point, and the
 * last two tests run the built binary. They cover resuming a saved roster at start-up, showing a
 * name with escapes visibly while saving it exactly, and refusing at start-up a file that cannot
 * be used while leaving it untouched. The rest covers loading from the menu over a damaged or good
 * save, saves that fail, and reloading after the hero dies.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/startup_failure.h"
#include "save/file_save_store.h"
#include "save/memory_save_store.h"
#include "support/hero_builder.h"
#include "support/recording_console.h"
#include "support/recording_music_player.h"
#include "support/run_binary.h"
#include "support/scripted_draws.h"
#include "support/temp_dir.h"

namespace {

using perms = std::filesystem::perms;

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// A whole record whose level is 0.
const std::string kDamaged = saveBlock({.level = 0});

// The names of the roster in order, for ElementsAre.
std::vector<std::string> rosterNames(const Game& game) {
    std::vector<std::string> names;
    for (const auto& hero : game.getCharacters()) {
        names.push_back(hero.getName());
    }
    return names;
}

// Counts the entries in the directory so a test can show that nothing was left beside the save
// file.
long filesIn(const TempDir& dir) {
    return std::distance(std::filesystem::directory_iterator(dir.path()),
                         std::filesystem::directory_iterator());
}

// Saving and loading through the game. The save is kept in memory, but where the file
// itself is the point (a directory or a read-only file in its place).
class GameSaveLoadTest : public ::testing::Test {
protected:
    // dir is declared before savePath because savePath is built from it and members start in
    // declaration order.
    TempDir dir;
    ScriptedDraws noDraws{};
    std::string savePath = dir.file("characters.txt");
    MemorySaveStore memory;

    void writeSave(const std::string& content) const { writeWholeFile(savePath, content); }

    // Saves a roster made through the game itself, as a player would.
    void saveRoster(const std::string& typedNames, SaveStore& store) {
        // Each createNewCharacter reads one name line, so the loop makes one hero per typed name
        // until the input runs out.
        RecordingConsole console(typedNames);
        RecordingMusicPlayer music(console);
        Game game(console, music, noDraws, store);
        while (console.in().peek() != EOF) {
            game.createNewCharacter();
        }
        game.saveCharacters();
    }
    // The same, but saved to the real file at savePath.
    void saveRoster(const std::string& typedNames) {
        FileSaveStore store(savePath);
        saveRoster(typedNames, store);
    }

    // The menu's loads over the memory store report the name characters.txt, while the start-up
    // check over a FileSaveStore reports the full savePath.
    static std::string damagedMessage(const std::string& saveName) {
        return "The save file \"" + saveName +
               "\" is damaged at line 1: the hero's level is 0, below 1.";
    }
    std::string damagedMessage() const { return damagedMessage(savePath); }
};

TEST_F(GameSaveLoadTest, StartUpResumesTheSavedRoster) {
    saveRoster("Ann\nBob\n", memory);
    RecordingConsole console("9\n");
    RecordingMusicPlayer music(console);
    Game game(console, music, noDraws, memory);
    // The 9 typed for the console is only read by the later mainMenu call; initGame itself prints
    // only the load lines.
    game.initGame();
    EXPECT_EQ(console.output(), "Character -Ann- loaded succesfully!\n"
                                "Character -Bob- loaded succesfully!\n");
    EXPECT_THAT(rosterNames(game), ElementsAre("Ann", "Bob"));
    EXPECT_EQ(game.getActiveIndex(), 0);
    // The load messages stay on screen until the first key.
    game.mainMenu();
    // The pause comes before the first clear, so the load lines can be read.
    EXPECT_THAT(console.output(), HasSubstr("loaded succesfully!\n[pause][cls]"));
}

TEST_F(GameSaveLoadTest, ANameWithEscapesIsShownVisiblyAndSavedExactly) {
    const std::string name = "\x1b]0;pwned\x07\x1b[2J";
    saveRoster(name + "\n", memory);
    RecordingConsole console("8\n0\n");
    RecordingMusicPlayer music(console);
    Game game(console, music, noDraws, memory);
    game.initGame();
    game.mainMenu();
    // On screen both escapes show in caret form, in the load line, the menu header and the hero
    // list alike, and no ESC byte reaches the output.
    EXPECT_THAT(console.output(),
                StartsWith("Character -^[]0;pwned^G^[[2J- loaded succesfully!\n"));
    EXPECT_THAT(console.output(), HasSubstr("-- Current Character: ^[]0;pwned^G^[[2J (Num)"));
    EXPECT_THAT(console.output(), HasSubstr("0)  ^[]0;pwned^G^[[2J - Level: 1 \n"));
    EXPECT_THAT(console.output(), Not(HasSubstr("\x1b")));
    game.saveCharacters();
    // The save keeps the name's raw bytes, not the caret form shown on screen.
    EXPECT_THAT(memory.bytes().value_or(""), StartsWith(name + " 0 100 1 "));
}

TEST_F(GameSaveLoadTest, StartUpRefusesAFileItCannotUse) {
    struct Case {
        const char* what;
        std::optional<std::string> content; // none: a directory in the file's place
        std::string reason;
    };
    const Case cases[] = {
        {"damaged", kDamaged, damagedMessage()},
        {"empty", "", "Error in the system! No characters were loaded or the file is empty!"},
        {"a directory", std::nullopt,
         "The save file \"" + savePath + "\" is a directory, not a regular file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the file or directory the previous case left at savePath.
        std::filesystem::remove_all(savePath);
        if (c.content) {
            writeSave(*c.content);
        } else {
            std::filesystem::create_directory(savePath);
        }
        RecordingConsole console;
        RecordingMusicPlayer music(console);
        FileSaveStore store(savePath);
        Game game(console, music, noDraws, store);
        try {
            game.initGame();
            ADD_FAILURE() << "the game started";
        } catch (const StartupFailure& failure) {
            // The failure message is the case's reason followed by the same sentence about leaving
            // the file untouched.
            EXPECT_EQ(std::string(failure.what()),
                      c.reason + "\nThe game did not start and left \"" + savePath +
                          "\" untouched; repair or move it, then start again.");
        }
        // A refused start prints nothing on the console; the reason travels only in the exception.
        EXPECT_EQ(console.output(), "");
        if (c.content) {
            EXPECT_EQ(readWholeFile(savePath), *c.content);
        } else {
            EXPECT_TRUE(std::filesystem::is_empty(savePath));
        }
        // Only the save itself is in the directory, so the refusal wrote no other file.
        EXPECT_EQ(filesIn(dir), 1);
    }
}

TEST_F(GameSaveLoadTest, LoadGameWithADamagedFileKeepsTheRoster) {
    RecordingConsole console("Ann\nBob\n7\n");
    RecordingMusicPlayer music(console);
    Game game(console, music, noDraws, memory);
    game.createNewCharacter();
    game.createNewCharacter();
    game.activeCharacter().gainGold(5);
    // The damaged record goes in only after the roster exists, so the menu's load meets it while
    // the game already has heroes.
    memory.put(kDamaged);
    console.clearOutput();
    game.mainMenu();
    EXPECT_THAT(console.output(), HasSubstr(" - Choice: " + damagedMessage("characters.txt") +
                                            "\nNothing was loaded; the game goes on as it was.\n"));
    EXPECT_THAT(rosterNames(game), ElementsAre("Ann", "Bob"));
    EXPECT_EQ(game.getActiveIndex(), 1);
    EXPECT_EQ(game.activeCharacter().getGold(), 105);
    EXPECT_EQ(memory.bytes(), kDamaged);
}

TEST_F(GameSaveLoadTest, LoadGameReplacesTheRosterAndKeepsTheIndexInRange) {
    saveRoster("Ann\n", memory);
    RecordingConsole console("Bob\nCid\n7\n");
    RecordingMusicPlayer music(console);
    Game game(console, music, noDraws, memory);
    game.createNewCharacter();
    game.createNewCharacter();
    ASSERT_EQ(game.getActiveIndex(), 1);
    game.mainMenu();
    EXPECT_THAT(rosterNames(game), ElementsAre("Ann"));
    // The loaded roster has one hero, so the active index of 1 falls back to 0.
    EXPECT_EQ(game.getActiveIndex(), 0);
}

// Each failed save says what really happened, and whether a previous save is still there.
TEST_F(GameSaveLoadTest, AFailedSaveSaysWhy) {
    struct Case {
        const char* what;
        void (*prepare)(const std::string& path);
        std::string said;
    };
    // Lambdas without captures convert to the plain function pointer prepare.
    const Case cases[] = {
        {"a read-only save is not replaced",
         [](const std::string& path) { std::filesystem::permissions(path, perms::owner_read); },
         savePath + " is read-only. Your previous save is unchanged."},
        {"a directory at the save's place",
         [](const std::string& path) {
             std::filesystem::remove(path);
             std::filesystem::create_directory(path);
         },
         "\"" + savePath + "\" is a directory."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Windows removes no read-only file.
        std::error_code ignored;
        // The previous case may have left the file read-only, so write permission is given back
        // before removing it; the error is ignored when there is no file yet.
        std::filesystem::permissions(savePath, perms::owner_write,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(savePath);
        saveRoster("Ann\n");
        c.prepare(savePath);
        // A snapshot of the file's bytes, or (none) where no regular file exists, to show the
        // failed save changed nothing.
        const std::string before = std::filesystem::is_regular_file(savePath)
                                       ? readWholeFile(savePath)
                                       : std::string("(none)");
        RecordingConsole console("Bob\n");
        RecordingMusicPlayer music(console);
        FileSaveStore store(savePath);
        Game game(console, music, noDraws, store);
        game.createNewCharacter();
        console.clearOutput();
        game.saveCharacters();
        // The message names the actual cause for each case.
        EXPECT_EQ(console.output(), "The game was NOT saved: " + c.said + "\n");
        EXPECT_EQ(std::filesystem::is_regular_file(savePath) ? readWholeFile(savePath)
                                                             : std::string("(none)"),
                  before);
    }
}

TEST_F(GameSaveLoadTest, ReloadAfterDeath) {
    struct Case {
        const char* what;
        bool damageTheFile;
        std::vector<std::string> roster;
        int hpAfter;
        std::string loadText;
    };
    const Case cases[] = {
        {"the saved roster comes back",
         false,
         {"Ann", "Bob"},
         35,
         "Character -Ann- loaded succesfully!\nCharacter -Bob- loaded succesfully!\n"},
        {"a damaged file keeps the dead hero",
         true,
         {"Ann"},
         0,
         damagedMessage("characters.txt") + "\nNothing was loaded; the game goes on as it was.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Ann and Bob are saved first, then a fresh game creates a new Ann and kills her with 1000
        // damage, so the menu offers the reload and the typed 1 accepts it.
        saveRoster("Ann\nBob\n", memory);
        if (c.damageTheFile) {
            memory.put(kDamaged);
        }
        RecordingConsole console("Ann\n1\n");
        RecordingMusicPlayer music(console);
        Game game(console, music, noDraws, memory);
        game.createNewCharacter();
        game.activeCharacter().takeDamage(1000);
        console.clearOutput();
        game.mainMenu();
        EXPECT_THAT(console.output(),
                    HasSubstr("(1) Yes | (2) No \n - Choice: " + c.loadText + "[stop]"));
        EXPECT_EQ(rosterNames(game), c.roster);
        EXPECT_EQ(game.getActiveIndex(), 0);
        // With a good save the saved Ann comes back alive; with a damaged one the dead hero stays
        // at 0 hp, and in both cases the game keeps playing.
        EXPECT_EQ(game.activeCharacter().getHp(), c.hpAfter);
        EXPECT_TRUE(game.isPlaying());
    }
}

TEST(GameSaveLoadBinary, ASecondRunResumesWithoutTheIntro) {
    TempDir dir;
    // The first run creates Ann and saves her in its directory; the second run must load her and
    // show no intro text.
    const BinaryRun first = runGame(dir, "Ann\n6\n0\n");
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string saved = readWholeFile(dir.file("characters.txt"));
    EXPECT_EQ(saved, saveBlock());

    const BinaryRun second = runGame(dir, "0\n");
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_THAT(second.out, Not(HasSubstr("~1~")));
    EXPECT_THAT(second.out, StartsWith("Character -Ann- loaded succesfully!\n"));
    EXPECT_THAT(second.out, HasSubstr("-- Current Character: Ann (Num): 1 / 1 --"));
    // The second run leaves the save exactly as the first run wrote it.
    EXPECT_EQ(readWholeFile(dir.file("characters.txt")), saved);
}

TEST(GameSaveLoadBinary, ADamagedFileStopsTheStartUnchanged) {
    TempDir dir;
    writeWholeFile(dir.file("characters.txt"), kDamaged);
    const BinaryRun run = runGame(dir, "Ann\n0\n");
    // A damaged save makes the binary exit with status 1 and give its reason on standard error,
    // before any intro and without touching or adding files.
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("is damaged at line 1: the hero's level is 0, below 1.\nThe "
                                   "game did not start and left \"characters.txt\" untouched"));
    EXPECT_THAT(run.out, Not(HasSubstr("~1~")));
    EXPECT_EQ(readWholeFile(dir.file("characters.txt")), kDamaged);
    EXPECT_EQ(filesIn(dir), 1);
}

} // namespace
