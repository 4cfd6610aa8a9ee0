/*
 * Drives SaveFile, save_platform and the game binary through hostile setups. These include a
 * second game started while a first holds the lock, a file-size limit, and symbolic links of
 * several shapes and owners. They also include FIFOs, devices, directories, unreadable or huge
 * files and hard links planted at temporary names. Most checks compare exact error texts, confirm
 * that the old save's bytes are unchanged, and list the folder's entries to prove that no
 * temporary or lock file is left behind. The shared-folder fixture needs root to create links
 * owned by other users; under any other user its tests are skipped.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/save_platform.h"
#include "save/save_file.h"
#include "save/save_temporary.h"
#include "support/as_the_player.h"
#include "support/hero_builder.h"
#include "support/run_binary.h"
#include "support/started_game.h"
#include "support/temp_dir.h"

// What an unlucky or hostile player does to the save: a second game on the same folder,
// links, pipes and devices in the save's place, planted files, a file-size limit.

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;
using ::testing::UnorderedElementsAre;

// Every entry's file name in the order directory_iterator yields it. The ElementsAre checks on it
// rely on there being a single entry, or on UnorderedElementsAre.
std::vector<std::string> namesIn(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// Heroes named tag followed by their index (so "Ann" gives "Ann0"), each holding itemsEach long
// swords; more items make a bigger save.
std::vector<Character> rosterOf(const std::string& tag, int heroes, int itemsEach) {
    std::vector<Character> roster;
    for (int i = 0; i < heroes; ++i) {
        Character hero = makeHero({.name = tag + std::to_string(i)});
        for (int j = 0; j < itemsEach; ++j) {
            hero.addItem(Weapon(j, j + 5, "Long Sword", j + 1, 3, 1, j % 5));
        }
        roster.push_back(hero);
    }
    return roster;
}

TEST(SaveFileHostile, ASecondGameOnTheSameSaveIsRefusedUntilTheFirstIsGone) {
    TempDir dir;
    const std::string save = dir.file("characters.txt");
    ASSERT_FALSE(SaveFile(save).save(rosterOf("Ann", 1, 0)));
    const std::string saved = readWholeFile(save);

    // The first game is left waiting on its open input, and it is confirmed to hold the save's
    // lock before the second game is tried.
    int firstInput = -1;
    const pid_t first = startGame(dir, firstInput);
    ASSERT_GT(first, 0);
    ASSERT_TRUE(waitForLockHolder(dir.file("characters.txt.lock"), first));
    // Recorded while the first game plays, so the refused second game can be shown to have added
    // or removed nothing.
    const auto filesWhileFirstPlays = namesIn(dir.path());

    const BinaryRun second = runGame(dir, "6\n0\n");
    EXPECT_EQ(second.status, 1);
    EXPECT_THAT(second.err,
                HasSubstr("Not started: another game (process " + std::to_string(first) +
                          ") is playing with this save (\"characters.txt.lock\" "
                          "is locked).\n"));
    EXPECT_EQ(readWholeFile(save), saved);
    EXPECT_EQ(namesIn(dir.path()), filesWhileFirstPlays);

    // However the first game ends, the system lets go of its lock.
    ::kill(first, SIGKILL);
    int status = 0;
    ::waitpid(first, &status, 0);
    ::close(firstInput);
    const BinaryRun third = runGame(dir, "0\n");
    EXPECT_EQ(third.status, 0) << third.err;
    EXPECT_THAT(third.out, StartsWith("Character -Ann0- loaded succesfully!"));
    // Only the save remains, so nothing is left of the killed game's lock file.
    EXPECT_THAT(namesIn(dir.path()), ElementsAre("characters.txt"));
}

TEST(SaveFileHostile, ASizeLimitSurfacesAsAFailedSave) {
    TempDir dir;
    const std::string save = dir.file("characters.txt");
    ASSERT_FALSE(SaveFile(save).save(rosterOf("Ann", 4, 100)));
    const std::string before = readWholeFile(save);
    // Four heroes with 100 swords each must make a save over 8192 bytes, so rewriting it is big
    // enough to fail in the limited game started below.
    ASSERT_GT(before.size(), 8192U);

    int input = -1;
    const std::string shown = dir.path().string() + ".shown";
    const pid_t game = startGame(dir, input, shown, 4096);
    ASSERT_GT(game, 0);
    // Save, then quit: the game must live through the save to read the 0.
    const std::string keys = "6\n0\n";
    ASSERT_EQ(::write(input, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    ::close(input);
    int status = 0;
    ::waitpid(game, &status, 0);
    // Going past a file-size limit raises SIGXFSZ, which kills a process by default. The game must
    // instead live and exit 0.
    EXPECT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string said = readWholeFile(shown);
    std::filesystem::remove(shown);
    EXPECT_THAT(said, HasSubstr("The game was NOT saved: could not write \""));
    EXPECT_THAT(said, HasSubstr("(File too large). Your previous save is unchanged."));
    EXPECT_THAT(said, Not(HasSubstr("succesfully.")));
    // The failed save must leave the earlier bytes and no temporary file.
    EXPECT_EQ(readWholeFile(save), before);
    EXPECT_THAT(namesIn(dir.path()), ElementsAre("characters.txt"));
}

class SaveFileLinks : public ::testing::Test {
protected:
    TempDir dir;
    TempDir elsewhere;
    // The path the game is given; each test puts a link there.
    std::string link = dir.file("characters.txt");
    std::vector<Character> roster = rosterOf("Ann", 1, 2);
};

TEST_F(SaveFileLinks, ASaveGoesToTheLinksTargetAndTheLinkStays) {
    struct Case {
        const char* what;
        std::string linkText; // what the link holds
        std::string target;   // where the save must land
    };
    // In the third case characters.txt points to dir/hop, which was made below to point to
    // elsewhere/end.txt, so the save must pass through two links.
    const Case cases[] = {
        {"to a file elsewhere", elsewhere.file("real.txt"), elsewhere.file("real.txt")},
        {"relative, to a file beside it", "real.txt", dir.file("real.txt")},
        {"through a second link", dir.file("hop"), elsewhere.file("end.txt")},
    };
    std::filesystem::create_symlink(elsewhere.file("end.txt"), dir.file("hop"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case begins by replacing the link, so link text left from the previous case cannot
        // leak in.
        std::filesystem::remove(link);
        std::filesystem::create_symlink(c.linkText, link);
        // The target starts missing (a dangling link), then holds an older save.
        ASSERT_FALSE(SaveFile(link).save(rosterOf("Old", 1, 0)));
        ASSERT_FALSE(SaveFile(link).save(roster));
        // The link must still be a link holding the same text, so the save wrote into its target
        // instead of putting a file in the link's place.
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_EQ(std::filesystem::read_symlink(link), c.linkText);
        ASSERT_TRUE(std::filesystem::is_regular_file(c.target));
        const LoadResult loaded = SaveFile(link).load();
        ASSERT_TRUE(loaded.ok()) << loaded.error;
        EXPECT_EQ(loaded.roster.at(0).getName(), "Ann0");
        // The lock sits beside the resolved target, not beside the link.
        EXPECT_EQ(SaveFile(link).lockPath(), c.target + ".lock");
        // Removing the target makes the next case start from a dangling link again.
        std::filesystem::remove(c.target);
    }
}

TEST_F(SaveFileLinks, ALinkLoopIsAClearFailure) {
    // characters.txt and loop point at each other, so following either never ends.
    std::filesystem::create_symlink(dir.file("loop"), link);
    std::filesystem::create_symlink(link, dir.file("loop"));
    const SaveFile saveFile(link);
    // exists() holds for the looping link itself even though it cannot be followed.
    EXPECT_TRUE(saveFile.exists());
    const auto failed = saveFile.save(roster);
    ASSERT_TRUE(failed);
    EXPECT_EQ(*failed,
              "could not follow the link \"" + link + "\" (Too many levels of symbolic links)");
    EXPECT_EQ(saveFile.load().error,
              "The save file \"" + link +
                  "\" could not be opened (Too many levels of symbolic links).");
    // A failed save through the loop leaves only the two links: no temporary and no lock.
    EXPECT_THAT(namesIn(dir.path()), UnorderedElementsAre("characters.txt", "loop"));
}

// In a folder shared by all (mode 1777, like /tmp) anyone may put a link where the save
// goes, or where a folder on its way stands. The game follows a link only when the
// player or root owns it, whenever the link was put there.
class SaveFileSharedFolder : public ::testing::Test {
protected:
    // Only root can hand a link to another owner with lchown, so other users skip these tests.
    void SetUp() override {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "a link of another user is made as root";
        }
        // The shared folder gets the sticky, world-writable mode, and home is private to kNobody.
        std::filesystem::create_directory(shared);
        ::chmod(shared.c_str(), 01777);
        std::filesystem::create_directory(home);
        ASSERT_EQ(::chown(home.c_str(), kNobody, kNobody), 0);
        ::chmod(home.c_str(), 0700);
    }

    // A link at name in the shared folder, to the player's own file, owned by owner.
    void plantLink(const std::string& name, const std::string& to, uid_t owner) {
        // The link is made by the test's root process, then handed to owner, so only its owner
        // differs between cases.
        const std::string link = shared + "/" + name;
        std::filesystem::create_symlink(to, link);
        ASSERT_EQ(::lchown(link.c_str(), owner, owner), 0);
    }

    // A user id that differs from the player's, kNobody.
    static constexpr uid_t kOtherUser = kNobody - 1;
    TempDir dir;
    std::string shared = dir.file("shared");
    std::string home = dir.file("home");
    std::string target = home + "/characters.txt";
};

// For a followed link the save reaches the player's file and every report is empty. For a link
// owned by another user, refusalAtStart, save and load each name that link, and the target keeps
// its text.
TEST_F(SaveFileSharedFolder, OnlyThePlayersOwnLinksAndRootsAreFollowed) {
    struct Case {
        const char* what;
        uid_t linkOwner;
        std::string linkName; // in the shared folder
        std::string linkTo;
        std::string savePath; // the path the game is given
        bool followed;
    };
    const Case cases[] = {
        {"the player's own link", kNobody, "characters.txt", target, shared + "/characters.txt",
         true},
        {"root's link", 0, "characters.txt", target, shared + "/characters.txt", true},
        {"another user's link", kOtherUser, "characters.txt", target, shared + "/characters.txt",
         false},
        {"another user's link to a folder on the way", kOtherUser, "saves", home,
         shared + "/saves/characters.txt", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The shared folder is emptied each round, so only this case's link is present.
        for (const auto& name : namesIn(shared)) {
            std::filesystem::remove(shared + "/" + name);
        }
        // The target is reset and given to kNobody, so an unfollowed link can be proven to have
        // left it alone.
        writeWholeFile(target, "keep me");
        ASSERT_EQ(::chown(target.c_str(), kNobody, kNobody), 0);
        plantLink(c.linkName, c.linkTo, c.linkOwner);
        // The three results are joined with "|", so a single comparison checks all of them and
        // their order.
        const std::string said = saidAsThePlayer([&c] {
            const SaveFile saveFile(c.savePath);
            const auto failed = saveFile.save(rosterOf("Ann", 1, 0));
            return saveFile.refusalAtStart() + "|" + (failed ? *failed : "saved") + "|" +
                   saveFile.load().error;
        });
        const std::string link = shared + "/" + c.linkName;
        if (c.followed) {
            EXPECT_EQ(said, "|saved|");
            EXPECT_THAT(readWholeFile(target), StartsWith("Ann0 "));
        } else {
            // In the fourth case the link named is shared/saves, a folder on the way, while
            // savePath is the full path below it.
            const std::string why = "\"" + link + "\" is a symbolic link of another user";
            EXPECT_EQ(said, "Not started: \"" + link +
                                "\" is a symbolic link of another user, which the game never "
                                "follows; have it removed or play in another folder (the game "
                                "changed nothing).|could not follow the link \"" +
                                c.savePath + "\" (" + why + ")|The save file \"" + c.savePath +
                                "\" could not be opened (" + why + ").");
            EXPECT_EQ(readWholeFile(target), "keep me");
        }
        // Nothing was added in either folder: no temporary, no lock, no second file.
        EXPECT_THAT(namesIn(shared), ElementsAre(c.linkName));
        EXPECT_THAT(namesIn(home), ElementsAre("characters.txt"));
    }
}

// The game in a shared folder where another user has put a link at the save's name:
// it stops at once and writes nothing, not even its lock.
TEST_F(SaveFileSharedFolder, AGameIsNotStartedThroughAnotherUsersLink) {
    // A separate folder with the shared mode, used as the game binary's own folder.
    TempDir sharedGameFolder;
    ::chmod(sharedGameFolder.path().c_str(), 01777);
    const std::string link = sharedGameFolder.file("characters.txt");
    writeWholeFile(target, "keep me");
    std::filesystem::create_symlink(target, link);
    ASSERT_EQ(::lchown(link.c_str(), kOtherUser, kOtherUser), 0);

    // The game must stop before reading any of this input.
    const BinaryRun run = runGame(sharedGameFolder, "Ann\n\n0\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("Not started: \"characters.txt\" is a symbolic link of another "
                                   "user, which the game never follows; have it removed or play "
                                   "in another folder (the game changed nothing).\n"));
    EXPECT_EQ(readWholeFile(target), "keep me");
    // The game created nothing beside the link, not even its lock file.
    EXPECT_THAT(namesIn(sharedGameFolder.path()), ElementsAre("characters.txt"));
    EXPECT_THAT(namesIn(home), ElementsAre("characters.txt"));
}

// Whatever is not a regular file is refused at once, by name, and never replaced.
TEST(SaveFileHostileKinds, WhatIsNotAFileIsRefusedAtOnce) {
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
        std::string kind;
    };
    // Each maker puts something that is not a regular file at the save's path: a FIFO, a link to
    // /dev/zero, or a directory.
    const Case cases[] = {
        {"a FIFO", [](const std::string& path) { ::mkfifo(path.c_str(), 0600); },
         "a FIFO (named pipe)"},
        {"a link to a device",
         [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); },
         "a character device"},
        {"a directory", [](const std::string& path) { std::filesystem::create_directory(path); },
         "a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.file("characters.txt");
        c.make(path);
        const SaveFile saveFile(path);
        // exists() is true for each of these, even though none can hold a save.
        EXPECT_TRUE(saveFile.exists());
        EXPECT_EQ(saveFile.load().error,
                  "The save file \"" + path + "\" is " + c.kind + ", not a regular file.");
        // A non-empty result from save is the reason it failed.
        EXPECT_TRUE(saveFile.save(rosterOf("Ann", 1, 0)));
        EXPECT_FALSE(saveFile.holdsASave());
        // The odd entry is still the only one, so it was neither replaced nor joined by a
        // temporary.
        EXPECT_THAT(namesIn(dir.path()), ElementsAre("characters.txt"));
    }
}

TEST(SaveFileHostileKinds, AnUnreadableFileSaysWhy) {
    TempDir dir;
    const std::string path = dir.file("characters.txt");
    ASSERT_FALSE(SaveFile(path).save(rosterOf("Ann", 1, 0)));
    ::chmod(path.c_str(), 0);
    // Root passes a mode of 0, so the expected Permission denied relies on this read not being
    // made as root.
    const std::string said = saidAsThePlayer([&path] { return SaveFile(path).load().error; });
    EXPECT_EQ(said, "The save file \"" + path + "\" could not be opened (Permission denied).");
}

TEST(SaveFileHostileKinds, AHugeFileIsJudgedByItsFirstLine) {
    TempDir dir;
    const std::string path = dir.file("characters.txt");
    // Blank lines at the end of a file end it; these stand before a hero.
    writeWholeFile(path, std::string(8 << 20, '\n') + "Ann");
    EXPECT_EQ(SaveFile(path).load().error,
              "The save file \"" + path + "\" is damaged at line 1: expected the hero's name.");
}

TEST(SaveFileHostileTemporaries, AFilePlantedAtATemporaryNameIsNeverWritten) {
    TempDir dir;
    const std::string save = dir.file("characters.txt");
    const std::string victim = dir.file("victim");
    writeWholeFile(victim, "keep me");
    // The name older games used, and one in the form of today's names.
    const std::string pid = std::to_string(::getpid());
    for (const std::string& planted : {save + "." + pid + ".tmp", save + "." + pid + "-0.tmp"}) {
        // Hard links share the victim's contents, so any write through either name would change
        // the victim.
        std::filesystem::create_hard_link(victim, planted);
    }
    ASSERT_FALSE(SaveFile(save).save(rosterOf("Ann", 1, 0)));
    EXPECT_EQ(readWholeFile(victim), "keep me");
    // The save still succeeds and loads one hero, so it worked around the planted names.
    EXPECT_EQ(SaveFile(save).load().roster.size(), 1U);
}

// Two games sharing one process id (in two containers on one folder) once shared their
// temporary file; names made in one process are never the same file.
TEST(SaveFileHostileTemporaries, SavesOfOneProcessIdNeverShareATemporary) {
    TempDir dir;
    const std::string save = dir.file("characters.txt");
    std::set<std::string> names;
    // All 50 temporaries stay open at once, so a name cannot be freed and handed out again while
    // the loop runs.
    std::vector<save_platform::OpenFile> open(50);
    save_platform::SaveSpot spot;
    // A falsy result means the save's place was reached; spot then feeds every createSaveTemporary
    // call.
    ASSERT_FALSE(save_platform::reachSave(save, spot));
    for (auto& file : open) {
        std::string name;
        ASSERT_FALSE(createSaveTemporary(spot, file, name));
        EXPECT_THAT(name, StartsWith("characters.txt." + std::to_string(::getpid()) + "-"));
        names.insert(name);
    }
    // One distinct name per open temporary: 50 names.
    EXPECT_EQ(names.size(), open.size());

    // Two saves at once in one process: each one succeeds with its own roster.
    const auto saveMany = [&save](const std::string& tag, int& failures) {
        const auto roster = rosterOf(tag, 20, 20);
        for (int i = 0; i < 30; ++i) {
            failures += SaveFile(save).save(roster).has_value() ? 1 : 0;
        }
    };
    int failuresA = 0;
    int failuresB = 0;
    // Both threads save to the same path at the same time, each with its own roster.
    std::thread a(saveMany, "A", std::ref(failuresA));
    std::thread b(saveMany, "B", std::ref(failuresB));
    a.join();
    b.join();
    EXPECT_EQ(failuresA + failuresB, 0);
    const LoadResult loaded = SaveFile(save).load();
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    // Whichever thread saved last, the file holds a whole roster of 20 heroes and not a mix of the
    // two.
    EXPECT_EQ(loaded.roster.size(), 20U);
}

} // namespace
