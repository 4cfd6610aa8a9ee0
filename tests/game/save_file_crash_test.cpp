/*
 * Checks that SaveFile, and Game's save built on it, leave the old save intact or cleanly replaced
 * when the process is killed mid-write, when the file size limit is hit, and when the directory is
 * read-only. Large rosters make a save long enough to be interrupted. Each failing save runs in a
 * forked child, so signals, resource limits and dropped privileges stay out of the test process.
 * After each save the directory is checked for stray files.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "game/game.h"
#include "game/save_file.h"
#include "support/recording_console.h"
#include "support/run_binary.h"
#include "support/scripted_draws.h"
#include "support/temp_dir.h"

// Saves that survive what can happen to a game while it writes: being killed at any
// moment, a disk that takes no more bytes, a directory it may not write to.

namespace {

// The item stats vary with j so the records differ: 60 heroes with 20 items of each kind make 2400
// items per roster.
std::vector<Character> bigRoster(const std::string& tag, int heroes, int itemsEach) {
    std::vector<Character> roster;
    for (int i = 0; i < heroes; ++i) {
        Character hero;
        hero.initialize(tag + " hero " + std::to_string(i));
        for (int j = 0; j < itemsEach; ++j) {
            hero.addItem(Weapon(j, j + 5, "Long Sword", j + 1, 3, 1, j % 5));
            hero.addItem(Armor(j % 4, j, "Zendyr Armor", j + 1, 3, 1, j % 5));
        }
        roster.push_back(hero);
    }
    return roster;
}

// Any temporary file a save left behind shows up here. A clean directory yields an empty list.
std::vector<std::string> leftovers(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        if (entry.path().filename() != "characters.txt") {
            names.push_back(entry.path().filename().string());
        }
    }
    return names;
}

// Runs body in a child process and hands back what it wrote to its pipe.
template <typename Body> std::string inChild(Body body, int& status) {
    int pipeEnds[2];
    EXPECT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    // The child ends with _exit, so the test framework's teardown never runs twice.
    if (child == 0) {
        ::close(pipeEnds[0]);
        const std::string report = body();
        (void)!::write(pipeEnds[1], report.data(), report.size());
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string report;
    char buffer[4096];
    ssize_t got = 0;
    // Reads until end of file. That comes only once the child exits, because the parent has
    // already closed its own write end.
    while ((got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        report.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
    ::waitpid(child, &status, 0);
    return report;
}

// A game with one hero carrying enough to make its save a few dozen kilobytes.
std::string saveFromAGame(const std::string& path) {
    RecordingConsole console("Ann\n");
    ScriptedDraws noDraws{};
    // This constructor takes the save path directly and no music player.
    Game game(console, noDraws, path);
    game.createNewCharacter();
    for (int j = 0; j < 400; ++j) {
        game.activeCharacter().addItem(Weapon(1, 2, "Calamity Edge", 1, 1, 0, 1));
    }
    console.clearOutput();
    // The console text is returned so the caller can check which save message was printed.
    game.saveCharacters();
    return console.output();
}

TEST(SaveFileCrash, AKilledSaveLeavesTheOldRosterOrTheNewOne) {
    TempDir dir;
    const std::string path = dir.file("characters.txt");
    const auto oldRoster = bigRoster("old", 60, 20);
    const auto newRoster = bigRoster("new", 60, 20);
    const SaveFile file(path);

    // save returns an empty result on success and an error otherwise.
    ASSERT_FALSE(file.save(newRoster));
    const std::string newBytes = readWholeFile(path);
    // One timed save sets the scale for the kill delays below.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_FALSE(file.save(oldRoster));
    const auto oneSave = std::chrono::steady_clock::now() - start;
    const std::string oldBytes = readWholeFile(path);

    int sawOld = 0;
    int sawNew = 0;
    // The delay is oneSave times moment/30, so moment 0 kills at once and moment 39 kills at 1.3
    // save lengths.
    const int moments = 40;
    for (int moment = 0; moment < moments; ++moment) {
        const pid_t child = ::fork();
        if (child == 0) {
            const bool failed = SaveFile(path).save(newRoster).has_value();
            ::_exit(failed ? 1 : 0);
        }
        // Spread the kills from the very start to a little past a whole save.
        std::this_thread::sleep_for(oneSave * moment / (moments * 3 / 4));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        const std::string bytes = readWholeFile(path);
        // A killed save must never leave a mix or a truncation of the two rosters.
        ASSERT_TRUE(bytes == oldBytes || bytes == newBytes) << "moment " << moment;
        (bytes == oldBytes ? sawOld : sawNew) += 1;
        const LoadResult loaded = file.load();
        ASSERT_TRUE(loaded.ok()) << loaded.error;

        // Restoring the old roster makes every moment start from the same bytes.
        ASSERT_FALSE(file.save(oldRoster));
        EXPECT_EQ(leftovers(dir), std::vector<std::string>{}) << "moment " << moment;
    }
    // Only the old-roster outcome is required, since whether a kill lands after the new file is in
    // place depends on timing.
    EXPECT_GT(sawOld, 0);
    RecordProperty("killsThatLeftTheNewRoster", sawNew);
}

TEST(SaveFileCrash, AFullDiskReportsTheFailureAndKeepsTheOldFile) {
    TempDir dir;
    const std::string path = dir.file("characters.txt");
    ASSERT_FALSE(SaveFile(path).save(bigRoster("old", 1, 1)));
    const std::string before = readWholeFile(path);

    int status = 0;
    const std::string said = inChild(
        [&] {
            ::signal(SIGXFSZ, SIG_IGN);
            // A 4096-byte limit is below the few dozen kilobytes the save needs. With SIGXFSZ
            // ignored, the oversized write fails with "File too large" instead of killing the
            // child.
            const struct rlimit small { 4096, 4096 };
            ::setrlimit(RLIMIT_FSIZE, &small);
            return saveFromAGame(path);
        },
        status);
    EXPECT_NE(said.find("The game was NOT saved"), std::string::npos) << said;
    EXPECT_NE(said.find("File too large"), std::string::npos) << said;
    EXPECT_EQ(said.find("saved succesfully"), std::string::npos) << said;
    // The failed save leaves the earlier file byte for byte.
    EXPECT_EQ(readWholeFile(path), before);
    EXPECT_EQ(leftovers(dir), std::vector<std::string>{});
}

TEST(SaveFileCrash, AReadOnlyDirectoryReportsTheFailureAndKeepsTheOldFile) {
    TempDir dir;
    const std::string path = dir.file("characters.txt");
    ASSERT_FALSE(SaveFile(path).save(bigRoster("old", 1, 1)));
    const std::string before = readWholeFile(path);
    ::chmod(dir.path().c_str(), 0555);

    // The directory is made read-only just above and given back its write permission right after
    // the child ends.
    int status = 0;
    const std::string said = inChild(
        [&] {
            // Permissions do not stop root, so the child plays as nobody.
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
                return std::string("could not drop root");
            }
            return saveFromAGame(path);
        },
        status);
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_NE(said.find("The game was NOT saved"), std::string::npos) << said;
    // The reported reason comes from the failed file operation.
    EXPECT_NE(said.find("Permission denied"), std::string::npos) << said;
    EXPECT_EQ(said.find("saved succesfully"), std::string::npos) << said;
    EXPECT_EQ(readWholeFile(path), before);
    EXPECT_EQ(leftovers(dir), std::vector<std::string>{});
}

} // namespace
