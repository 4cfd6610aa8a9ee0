// The save's lock file against whatever a player (or a hostile neighbour) leaves at its
// path: the game takes only a regular file of its own, writes nothing through anything
// else, and removes its lock on every way out it controls.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "platform/save_platform.h"
#include "save/save_file.h"
#include "save/save_lock.h"
#include "support/as_the_player.h"
#include "support/hero_builder.h"
#include "support/run_binary.h"
#include "support/started_game.h"
#include "support/temp_dir.h"

namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

namespace fs = std::filesystem;

// Every entry of a folder tree as it stands: a file's bytes, a link's text, or its kind.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
    std::map<std::string, std::string> seen;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().string();
        const fs::file_status status = entry.symlink_status();
        if (fs::is_symlink(status)) {
            seen[name] = "link to " + fs::read_symlink(entry.path()).string();
        } else if (fs::is_regular_file(status)) {
            struct stat info {};
            ::lstat(name.c_str(), &info);
            seen[name] = "file of " + std::to_string(info.st_nlink) + " names, mode " +
                         std::to_string(info.st_mode & 07777) + ": " + readWholeFile(name);
        } else {
            seen[name] = "kind " + std::to_string(static_cast<int>(status.type()));
        }
    }
    return seen;
}

// The player's folder: root plays as nobody (kNobody), so that permissions count as for
// anyone else.
void giveToThePlayer(const fs::path& folder) {
    if (::geteuid() != 0) {
        return;
    }
    ::lchown(folder.c_str(), kNobody, kNobody);
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        ::lchown(entry.path().c_str(), kNobody, kNobody);
    }
}

// Takes the lock at lockPath in a child process playing as the player, then lets go
// as a game that ends does; returns the line that stopped the start (empty: started).
std::string takeAndRelease(const std::string& lockPath) {
    return saidAsThePlayer([&lockPath] {
        SaveLock lock;
        return lock.take(lockPath);
    });
}

// A game that ends removes its lock file; a game starting at that moment may open the
// file just before it goes, and then holds a file of no name at all. That is no second
// name: it looks again and takes the lock file made anew.
TEST(SaveLock, ALockFileRemovedJustAfterItWasOpenedIsTakenAnew) {
    TempDir dir;
    const std::string lock = dir.file("characters.txt.lock");
    writeWholeFile(lock, "999999\n");
    int opened = 0;
    save_platform::OpenFile file;
    const save_platform::LockOutcome outcome =
        save_platform::lockExclusiveWith(lock, file, [&opened, &lock] {
            if (opened++ == 0) {
                fs::remove(lock);
            }
        });
    EXPECT_EQ(outcome.state, save_platform::LockOutcome::State::Locked) << outcome.error;
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(save_platform::stillHeld(lock, file));
    EXPECT_EQ(readWholeFile(lock), std::to_string(::getpid()) + "\n");
    save_platform::releaseLock(lock, file);
    EXPECT_FALSE(fs::exists(fs::symlink_status(lock)));
}

TEST(SaveLock, WhatStandsAtTheLockPathIsTakenOrLeftAlone) {
    struct Case {
        const char* what;
        // Makes what stands at lock, beside the save and another file of the player's.
        std::function<void(const std::string& lock, const TempDir& dir)> plant;
        // Empty: the game starts, and its lock file is gone when it ends.
        std::string refusal;
        // The lock file stays root's while the player is nobody.
        bool ownedByRoot = false;
    };
    const std::string notOurs = ", not the game's lock file; move it away and start again (the "
                                "game changed nothing).";
    const Case cases[] = {
        {"nothing", [](const std::string&, const TempDir&) {}, ""},
        {"a lock file left by a killed game",
         [](const std::string& lock, const TempDir&) { writeWholeFile(lock, "999999\n"); }, ""},
        {"a symbolic link to the save",
         [](const std::string& lock, const TempDir&) {
             fs::create_symlink("characters.txt", lock);
         },
         "is a symbolic link" + notOurs},
        {"a symbolic link to another file",
         [](const std::string& lock, const TempDir& dir) {
             fs::create_symlink(dir.file("notes.txt"), lock);
         },
         "is a symbolic link" + notOurs},
        {"a symbolic link to nothing",
         [](const std::string& lock, const TempDir& dir) {
             fs::create_symlink(dir.file("nothing-yet"), lock);
         },
         "is a symbolic link" + notOurs},
        {"a hard link to another file",
         [](const std::string& lock, const TempDir& dir) {
             fs::create_hard_link(dir.file("notes.txt"), lock);
         },
         "is a file with more than one name (a hard link)" + notOurs},
        {"a directory",
         [](const std::string& lock, const TempDir&) {
             fs::create_directory(lock);
             writeWholeFile(lock + "/inside", "kept");
         },
         "is a directory" + notOurs},
        {"a FIFO", [](const std::string& lock, const TempDir&) { ::mkfifo(lock.c_str(), 0600); },
         "is a FIFO (named pipe)" + notOurs},
        {"a lock file the player may not read",
         [](const std::string& lock, const TempDir&) {
             writeWholeFile(lock, "999999\n");
             ::chmod(lock.c_str(), 0);
         },
         "could not be taken (Permission denied); check it and its folder, then start again."},
        {"a lock file of another user (root)",
         [](const std::string& lock, const TempDir&) { writeWholeFile(lock, "999999\n"); },
         "is a file of another user" + notOurs, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.ownedByRoot && ::geteuid() != 0) {
            continue;
        }
        TempDir dir;
        const std::string lock = dir.file("characters.txt.lock");
        writeWholeFile(dir.file("characters.txt"), saveBlock());
        writeWholeFile(dir.file("notes.txt"), "the player's notes");
        c.plant(lock, dir);
        giveToThePlayer(dir.path());
        if (c.ownedByRoot) {
            ::chown(lock.c_str(), 0, 0);
        }
        const auto before = snapshot(dir.path());

        const std::string said = takeAndRelease(lock);

        if (c.refusal.empty()) {
            EXPECT_THAT(said, IsEmpty());
            auto expected = before;
            expected.erase(lock);
            EXPECT_EQ(snapshot(dir.path()), expected);
        } else {
            EXPECT_THAT(said, StartsWith("Not started: "));
            EXPECT_THAT(said, HasSubstr("\"" + lock + "\" "));
            EXPECT_THAT(said, HasSubstr(c.refusal));
            EXPECT_EQ(snapshot(dir.path()), before);
        }
    }
}

TEST(SaveLock, ASymbolicLinkToTheSaveStopsTheGameAndTheSaveIsUntouched) {
    TempDir dir;
    const std::string save = dir.file("characters.txt");
    writeWholeFile(save, saveBlock() + saveBlock({.name = "Bob"}));
    fs::create_symlink("characters.txt", dir.file("characters.txt.lock"));
    const auto before = snapshot(dir.path());
    const BinaryRun run = runGame(dir, "6\n0\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("Not started: \"characters.txt.lock\" is a symbolic link, not "
                                   "the game's lock file; move it away and start again (the game "
                                   "changed nothing).\n"));
    EXPECT_EQ(snapshot(dir.path()), before);
}

// Each terminating signal the game handles ends it without its lock file; the save stays.
TEST(SaveLock, ATerminatingSignalRemovesTheLockFile) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(::strsignal(signal));
        TempDir dir;
        writeWholeFile(dir.file("characters.txt"), saveBlock());
        int input = -1;
        const pid_t game = startGame(dir, input);
        ASSERT_GT(game, 0);
        ASSERT_TRUE(waitForLockHolder(dir.file("characters.txt.lock"), game));
        ::kill(game, signal);
        int status = 0;
        ::waitpid(game, &status, 0);
        ::close(input);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir.file("characters.txt.lock"))));
        EXPECT_EQ(readWholeFile(dir.file("characters.txt")), saveBlock());
    }
}

// A game whose lock file was removed under it (by hand, or by a tool cleaning the
// folder) saves only after it has locked the save again: never over a newer game's.
TEST(SaveLock, AGameThatLostItsLockFileSavesOnlyWhileNoOtherHoldsIt) {
    TempDir dir;
    const std::string save = dir.file("characters.txt");
    const std::string lock = dir.file("characters.txt.lock");
    writeWholeFile(save, saveBlock());
    const std::string shown = dir.path().string() + ".first";
    int firstInput = -1;
    const pid_t first = startGame(dir, firstInput, shown);
    ASSERT_GT(first, 0);
    ASSERT_TRUE(waitForLockHolder(lock, first));
    fs::remove(lock);

    // A second game starts on the same save and takes the lock anew.
    int secondInput = -1;
    const pid_t second = startGame(dir, secondInput);
    ASSERT_GT(second, 0);
    ASSERT_TRUE(waitForLockHolder(lock, second));

    // The first game creates Cid and saves: refused, the second game's lock stands.
    const std::string keys = "5\nCid\n6\n0\n";
    ASSERT_EQ(::write(firstInput, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    ::close(firstInput);
    int status = 0;
    ::waitpid(first, &status, 0);
    const std::string said = readWholeFile(shown);
    fs::remove(shown);
    EXPECT_THAT(said, HasSubstr("The game was NOT saved: another game (process " +
                                std::to_string(second) + ") now holds the lock \"" +
                                "characters.txt.lock\". Your previous save is unchanged.\n"));
    EXPECT_THAT(said, Not(HasSubstr("saved succesfully")));
    EXPECT_EQ(readWholeFile(save), saveBlock());
    EXPECT_EQ(readWholeFile(lock), std::to_string(second) + "\n");

    // The second game's lock goes with it.
    ::close(secondInput);
    ::waitpid(second, &status, 0);
    EXPECT_FALSE(fs::exists(fs::symlink_status(lock)));
}

// A game whose lock file was removed by hand while it played never saves over a save
// that another game made meanwhile: it has not read that save.
TEST(SaveLock, AGameThatLostItsLockFileDoesNotSaveOverAnotherGamesSave) {
    TempDir dir;
    const std::string save = dir.file("characters.txt");
    const std::string lock = dir.file("characters.txt.lock");
    writeWholeFile(save, saveBlock());
    const std::string shown = dir.path().string() + ".first";
    int firstInput = -1;
    const pid_t first = startGame(dir, firstInput, shown);
    ASSERT_GT(first, 0);
    ASSERT_TRUE(waitForLockHolder(lock, first));
    fs::remove(lock);

    // A second game starts, creates Bob (which saves) and quits.
    const BinaryRun second = runGame(dir, "5\nBob\n0\n");
    ASSERT_EQ(second.status, 0) << second.err;
    const std::string withBob = readWholeFile(save);
    ASSERT_THAT(withBob, HasSubstr("Bob"));

    // The first game creates Cid and saves: refused, and Bob stays.
    const std::string keys = "5\nCid\n6\n0\n";
    ASSERT_EQ(::write(firstInput, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    ::close(firstInput);
    int status = 0;
    ::waitpid(first, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::string said = readWholeFile(shown);
    fs::remove(shown);
    EXPECT_THAT(said, HasSubstr("The game was NOT saved: the lock \"characters.txt.lock\" was "
                                "removed or replaced while this game played, so another game may "
                                "have saved since; choose Load Game before saving again. Your "
                                "previous save is unchanged.\n"));
    EXPECT_THAT(said, Not(HasSubstr("saved succesfully")));
    EXPECT_EQ(readWholeFile(save), withBob);
    EXPECT_FALSE(fs::exists(fs::symlink_status(lock)));
}

// A game that lost its lock saves again once it has read the save anew under a lock of
// its own; before that, and while another game holds the lock, it does not.
TEST(SaveLock, AGameThatLostItsLockSavesAgainOnceItHasReadTheSaveAnew) {
    TempDir dir;
    const std::string lock = dir.file("characters.txt.lock");
    SaveLock game;
    ASSERT_EQ(game.take(lock), "");
    fs::remove(lock);
    const std::string lost =
        "the lock \"" + lock + "\" was removed or replaced while this game played";

    EXPECT_THAT(game.confirm(), StartsWith(lost));
    EXPECT_THAT(game.confirm(), StartsWith(lost));
    // The lock was taken back at once: no other game starts on the save meanwhile.
    EXPECT_EQ(readWholeFile(lock), std::to_string(::getpid()) + "\n");

    game.takeBackToRead();
    game.noteSaveRead();
    EXPECT_EQ(game.confirm(), "");
    game.release();
    EXPECT_FALSE(fs::exists(fs::symlink_status(lock)));
}

TEST(SaveLock, AGameThatLostItsLockToAnotherGameDoesNotTakeItBackByReading) {
    TempDir dir;
    const std::string lock = dir.file("characters.txt.lock");
    SaveLock game;
    ASSERT_EQ(game.take(lock), "");
    fs::remove(lock);
    int holding[2];
    int letGo[2];
    ASSERT_EQ(::pipe(holding), 0);
    ASSERT_EQ(::pipe(letGo), 0);
    const pid_t other = ::fork();
    if (other == 0) {
        ::close(letGo[1]);
        SaveLock second;
        const std::string said = second.take(lock);
        (void)!::write(holding[1], said.empty() ? "y" : "n", 1);
        char done = 0;
        (void)!::read(letGo[0], &done, 1);
        second.release();
        ::_exit(0);
    }
    char took = 0;
    ASSERT_EQ(::read(holding[0], &took, 1), 1);
    ASSERT_EQ(took, 'y');

    game.takeBackToRead();
    game.noteSaveRead();
    EXPECT_EQ(game.confirm(), "another game (process " + std::to_string(other) +
                                  ") now holds the lock \"" + lock + "\"");

    ::close(letGo[1]);
    int status = 0;
    ::waitpid(other, &status, 0);
    for (const int end : {holding[0], holding[1], letGo[0]}) {
        ::close(end);
    }
    EXPECT_THAT(game.confirm(), StartsWith("the lock \"" + lock + "\" was removed or replaced"));
}

} // namespace
