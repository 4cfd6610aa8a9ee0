#include <gtest/gtest.h>

#include <sstream>

#include "platform/windows/closing_window_wait.h"

namespace {

// Only a game alone on a console it reads from has a window that closes with it.
TEST(ClosingWindowWait, AsksForAKeyOnlyWhereTheWindowClosesWithTheGame) {
    const struct {
        unsigned long processesOnConsole;
        bool inputIsConsole;
        bool waits;
    } cases[] = {
        {1, true, true},   // double-clicked
        {2, true, false},  // started from cmd.exe or PowerShell
        {1, false, false}, // reading a pipe or a file
        {0, false, false}, // no console at all
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(std::to_string(expected.processesOnConsole) + " process(es), input " +
                     (expected.inputIsConsole ? "the console" : "elsewhere"));
        std::ostringstream out;
        int keysWaitedFor = 0;
        const ClosingWindowWait wait(expected.processesOnConsole, expected.inputIsConsole);
        wait.hold(out, [&] { ++keysWaitedFor; });
        EXPECT_EQ(wait.windowClosesWithGame(), expected.waits);
        EXPECT_EQ(keysWaitedFor, expected.waits ? 1 : 0);
        EXPECT_EQ(out.str(), expected.waits ? "Press any key to close this window.\n" : "");
    }
}

} // namespace
