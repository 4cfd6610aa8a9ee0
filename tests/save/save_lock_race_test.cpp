// Games started on one save at the same moment as another one ends: each start either
// takes the lock or finds it held, and never mistakes the lock file that the ending game
// is removing (or the one the other start is creating) for something else.
//
// Many rounds in two processes: ANGELSEAL_LOCK_RACE_ROUNDS sets how many each plays
// (`make stress` plays many more than the suite's default).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "save/save_lock.h"
#include "support/temp_dir.h"

namespace {

constexpr long kDefaultRounds = 1000;

long roundsPerGame() {
    const char* asked = std::getenv("ANGELSEAL_LOCK_RACE_ROUNDS");
    const long rounds = asked == nullptr ? 0 : std::strtol(asked, nullptr, 10);
    return rounds > 0 ? rounds : kDefaultRounds;
}

// What one racing process saw over its rounds.
struct Tally {
    long starts = 0;
    long locked = 0;
    long busy = 0;
    long refused = 0;
    std::string firstRefusal;
};

// Starts and ends a game's hold on the lock, rounds times.
Tally startAndQuit(const std::string& lockPath, long rounds) {
    Tally tally;
    for (long round = 0; round < rounds; ++round) {
        SaveLock lock;
        const std::string said = lock.take(lockPath);
        ++tally.starts;
        if (said.empty()) {
            ++tally.locked;
        } else if (said.find(" is playing with this save ") != std::string::npos) {
            ++tally.busy;
        } else if (tally.refused++ == 0) {
            tally.firstRefusal = said;
        }
    }
    return tally;
}

// A racing process: waits at the gate (a pipe whose write end the test closes to let
// every process go at once), plays its rounds and writes its tally to report.
pid_t startRacer(const std::string& lockPath, long rounds, const int (&gate)[2], int report) {
    const pid_t child = ::fork();
    if (child != 0) {
        return child;
    }
    ::close(gate[1]);
    char go = 0;
    (void)!::read(gate[0], &go, 1);
    const Tally tally = startAndQuit(lockPath, rounds);
    std::ostringstream text;
    text << tally.starts << ' ' << tally.locked << ' ' << tally.busy << ' ' << tally.refused << '\n'
         << tally.firstRefusal;
    const std::string bytes = text.str();
    (void)!::write(report, bytes.data(), bytes.size());
    ::_exit(0);
}

Tally readTally(int report) {
    std::string bytes;
    char buffer[512];
    for (ssize_t got = 0; (got = ::read(report, buffer, sizeof buffer)) > 0;) {
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    Tally tally;
    std::istringstream text(bytes);
    text >> tally.starts >> tally.locked >> tally.busy >> tally.refused;
    text.ignore(1);
    std::getline(text, tally.firstRefusal, '\0');
    return tally;
}

TEST(SaveLockRace, StartsRacingAQuittingGameAreNeverRefusedForALockFileInPassing) {
    TempDir dir;
    const std::string lock = dir.file("characters.txt.lock");
    const long rounds = roundsPerGame();
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    std::vector<pid_t> racers;
    std::vector<int> reports;
    for (int racer = 0; racer < 2; ++racer) {
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        racers.push_back(startRacer(lock, rounds, gate, report[1]));
        ::close(report[1]);
        reports.push_back(report[0]);
    }
    ::close(gate[0]);
    ::close(gate[1]);

    Tally all;
    for (std::size_t racer = 0; racer < racers.size(); ++racer) {
        const Tally tally = readTally(reports[racer]);
        ::close(reports[racer]);
        int status = 0;
        ::waitpid(racers[racer], &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        all.starts += tally.starts;
        all.locked += tally.locked;
        all.busy += tally.busy;
        all.refused += tally.refused;
        if (all.firstRefusal.empty()) {
            all.firstRefusal = tally.firstRefusal;
        }
    }
    RecordProperty("starts", std::to_string(all.starts));
    std::cout << "starts " << all.starts << ", locked " << all.locked << ", found held " << all.busy
              << ", refused " << all.refused << "\n";
    EXPECT_EQ(all.starts, 2 * rounds);
    EXPECT_EQ(all.refused, 0) << all.firstRefusal;
    EXPECT_EQ(all.locked + all.busy, all.starts);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(lock)));
}

} // namespace
