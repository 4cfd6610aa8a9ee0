// Standard input that never ends a line, given to the built game under a small
// address-space limit: a game whose memory grew with its input would run out long
// before the end, so a game that reads it all (or is still reading) kept its memory flat.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/hero_builder.h"
#include "support/limited_game.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {

using ::testing::HasSubstr;

// Five times what the game needs, and a fraction of what the input would take.
constexpr rlim_t kAddressSpace = 32 << 20;
constexpr long long kHundredMegabytes = 100LL << 20;

// The game in dir reading from input, under the address-space limit.
pid_t startGame(const TempDir& dir, int input, const std::string& output) {
    LimitedGame game;
    game.folder = dir.path().string();
    game.input = input;
    game.output = output;
    game.errors = output;
    game.addressSpace = kAddressSpace;
    return startLimitedGame(game);
}

// A field of /proc/<pid>/<file>, as in "rchar: 123" or "VmHWM:  2048 kB"; -1 when gone.
long long procField(pid_t pid, const char* file, const std::string& field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(field + ":", 0) == 0) {
            return std::stoll(line.substr(field.size() + 1));
        }
    }
    return -1;
}

TEST(InputMemory, AFirstNameOfAHundredMegabytesOfNulBytesIsReadToTheEnd) {
    if (kAddressSanitizer) {
        GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit";
    }
    TempDir dir;
    const std::string output = dir.path().string() + ".shown";
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    const pid_t game = startGame(dir, ends[0], output);
    ASSERT_GT(game, 0);
    ::close(ends[0]);
    // Every byte must be taken: a game that gave up early leaves the pipe unread.
    const auto previous = ::signal(SIGPIPE, SIG_IGN);
    const std::string zeros(1 << 16, '\0');
    long long sent = 0;
    while (sent < kHundredMegabytes) {
        const ssize_t wrote = ::write(ends[1], zeros.data(), zeros.size());
        if (wrote <= 0) {
            break;
        }
        sent += wrote;
    }
    ::close(ends[1]);
    ::signal(SIGPIPE, previous);
    int status = 0;
    ::waitpid(game, &status, 0);
    const std::string shown = readWholeFile(output);
    ::unlink(output.c_str());
    EXPECT_EQ(sent, kHundredMegabytes);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_THAT(shown.substr(shown.size() > 400 ? shown.size() - 400 : 0),
                HasSubstr("Input ended"));
}

class InputMemory : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (kAddressSanitizer) {
            GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit";
        }
        // With a save the input goes to the main menu's answer; without, to the first name.
        if (GetParam()) {
            writeWholeFile(dir.file("characters.txt"), saveBlock());
        }
    }

    TempDir dir;
    std::string output = dir.path().string() + ".shown";
};

TEST_P(InputMemory, DevZeroIsReadOnWithFlatMemory) {
    const int zero = ::open("/dev/zero", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(zero, 0);
    const pid_t game = startGame(dir, zero, output);
    ::close(zero);
    ASSERT_GT(game, 0);
    // Waits (without a time limit of its own: the test runner's stops a hang) until the
    // game has read twice its address space, or has ended.
    int status = 0;
    pid_t ended = 0;
    long long read = 0;
    while ((ended = ::waitpid(game, &status, WNOHANG)) == 0 &&
           (read = procField(game, "io", "rchar")) < 2 * static_cast<long long>(kAddressSpace)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const long long peakKilobytes = procField(game, "status", "VmHWM");
    if (ended == 0) {
        ::kill(game, SIGKILL);
        ::waitpid(game, &status, 0);
    }
    ::unlink(output.c_str());
    EXPECT_EQ(ended, 0) << "the game ended after reading " << read << " bytes, status " << status;
    EXPECT_GT(peakKilobytes, 0);
    EXPECT_LT(peakKilobytes, 32 * 1024);
}

INSTANTIATE_TEST_SUITE_P(NameAndAnswer, InputMemory, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "MenuAnswer" : "FirstName"; });

} // namespace
