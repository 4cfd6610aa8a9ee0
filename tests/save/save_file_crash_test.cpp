#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/game.h"
#include "save/file_save_store.h"
#include "save/save_file.h"
#include "support/hero_builder.h"
#include "support/recording_console.h"
#include "support/recording_music_player.h"
#include "support/run_binary.h"
#include "support/scripted_draws.h"
#include "support/temp_dir.h"

// Saves that survive what can happen to a game while it writes: being killed at any
// moment, a disk that takes no more bytes, a directory it may not write to.

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

std::vector<Character> bigRoster(const std::string& tag, int heroes, int itemsEach) {
    std::vector<Character> roster;
    for (int i = 0; i < heroes; ++i) {
        Character hero = makeHero({.name = tag + " hero " + std::to_string(i)});
        for (int j = 0; j < itemsEach; ++j) {
            hero.addItem(Weapon(j, j + 5, "Long Sword", j + 1, 3, 1, j % 5));
            hero.addItem(Armor(j % 4, j, "Zendyr Armor", j + 1, 3, 1, j % 5));
        }
        roster.push_back(hero);
    }
    return roster;
}

std::vector<std::string> leftovers(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        if (entry.path().filename() != "characters.txt") {
            names.push_back(entry.path().filename().string());
        }
    }
    return names;
}

enum class KilledSave { Killed, Finished, NotTraceable };

// Runs a save of roster to path in a child process that stops at every system call it
// makes, going in and coming out, and kills it at stop number `stop`: a moment named
// by what the save has done so far, the same on a fast machine and a slow one.
KilledSave saveKilledAtStop(const std::string& path, const std::vector<Character>& roster,
                            int stop) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) {
            ::_exit(2);
        }
        ::raise(SIGSTOP);
        const bool failed = SaveFile(path).save(roster).has_value();
        ::_exit(failed ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFSTOPPED(status)) {
        return KilledSave::NotTraceable;
    }
    // A test that dies while tracing takes the child with it.
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    for (int stopped = 0; stopped < stop; ++stopped) {
        ::ptrace(PTRACE_SYSCALL, child, nullptr, nullptr);
        ::waitpid(child, &status, 0);
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            return KilledSave::Finished;
        }
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return KilledSave::Killed;
}

TEST(SaveFileCrash, AKilledSaveLeavesTheOldRosterOrTheNewOne) {
    TempDir dir;
    const std::string path = dir.file("characters.txt");
    const auto oldRoster = bigRoster("old", 20, 10);
    const auto newRoster = bigRoster("new", 20, 10);
    const SaveFile file(path);

    ASSERT_FALSE(file.save(newRoster));
    const std::string newBytes = readWholeFile(path);
    ASSERT_FALSE(file.save(oldRoster));
    const std::string oldBytes = readWholeFile(path);

    // From before the first system call to after the last, every stop of the save once.
    int sawOld = 0;
    int sawNew = 0;
    for (int stop = 0;; ++stop) {
        SCOPED_TRACE("killed at stop " + std::to_string(stop));
        const KilledSave outcome = saveKilledAtStop(path, newRoster, stop);
        if (outcome == KilledSave::NotTraceable) {
            GTEST_SKIP() << "this machine does not let a process trace its child";
        }
        if (outcome == KilledSave::Finished) {
            break;
        }
        const std::string bytes = readWholeFile(path);
        ASSERT_TRUE(bytes == oldBytes || bytes == newBytes);
        (bytes == oldBytes ? sawOld : sawNew) += 1;
        const LoadResult loaded = file.load();
        ASSERT_TRUE(loaded.ok()) << loaded.error;

        ASSERT_FALSE(file.save(oldRoster));
        EXPECT_THAT(leftovers(dir), ElementsAre());
    }
    // Killed before the rename, the old file stays; after it, the new one is whole.
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0);
    RecordProperty("killedWithTheOldRoster", sawOld);
    RecordProperty("killedWithTheNewRoster", sawNew);
}

// A game whose hero carries enough to make its save a few kilobytes, saving in a child
// process made hostile by `prepare`; what the game told the player.
std::string saveFromAGameInAChild(const std::string& path,
                                  const std::function<std::string()>& prepare) {
    int pipeEnds[2];
    EXPECT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        std::string report = prepare();
        if (report.empty()) {
            RecordingConsole console("Ann\n");
            ScriptedDraws noDraws{};
            RecordingMusicPlayer music(console);
            FileSaveStore store(path);
            Game game(console, music, noDraws, store);
            game.createNewCharacter();
            for (int j = 0; j < 400; ++j) {
                game.activeCharacter().addItem(Weapon(1, 2, "Calamity Edge", 1, 1, 0, 1));
            }
            console.clearOutput();
            game.saveCharacters();
            report = console.output();
        }
        (void)!::write(pipeEnds[1], report.data(), report.size());
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string report;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        report.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
    ::waitpid(child, nullptr, 0);
    return report;
}

TEST(SaveFileCrash, AFailedSaveReportsWhyAndKeepsTheOldFile) {
    struct Case {
        const char* what;
        bool lockDirectory;
        // Runs in the child before the game; a text it returns stops the child there.
        std::function<std::string()> prepare;
        std::string reason;
    };
    const Case cases[] = {
        {"a full disk", false,
         [] {
             const struct rlimit small { 4096, 4096 };
             ::setrlimit(RLIMIT_FSIZE, &small);
             return std::string();
         },
         "File too large"},
        {"a read-only directory", true,
         [] {
             // Permissions do not stop root, so the child plays as nobody.
             if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
                 return std::string("could not drop root");
             }
             return std::string();
         },
         "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.file("characters.txt");
        ASSERT_FALSE(SaveFile(path).save(bigRoster("old", 1, 1)));
        const std::string before = readWholeFile(path);
        if (c.lockDirectory) {
            ::chmod(dir.path().c_str(), 0555);
        }
        const std::string said = saveFromAGameInAChild(path, c.prepare);
        ::chmod(dir.path().c_str(), 0755);
        EXPECT_THAT(said, HasSubstr("The game was NOT saved"));
        EXPECT_THAT(said, HasSubstr(c.reason));
        EXPECT_THAT(said, Not(HasSubstr("saved succesfully")));
        EXPECT_EQ(readWholeFile(path), before);
        EXPECT_THAT(leftovers(dir), ElementsAre());
    }
}

} // namespace
