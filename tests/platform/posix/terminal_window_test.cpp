// The window's width as the terminal console keeps it: every text the game writes asks
// for it, and the terminal is asked only at the start and after the platform has said
// the window may have changed.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/posix/terminal_window.h"

namespace {

struct WindowCase {
    std::string_view what;
    // 'w': the game asks the width; 'r': the window is resized (80 <-> 100 columns),
    // untold; 'c': the platform says the window may have changed.
    std::string_view events;
    // The widths the game got, in order.
    std::vector<int> widths;
    int asked;
};

void PrintTo(const WindowCase& windowCase, std::ostream* out) {
    *out << windowCase.what;
}

class WindowWidth : public testing::TestWithParam<WindowCase> {};

TEST_P(WindowWidth, IsAskedOfTheTerminalOnlyWhenItMayHaveChanged) {
    int columns = 80;
    int asked = 0;
    bool changed = false;
    TerminalWindow window(
        [&] {
            ++asked;
            return columns;
        },
        [&] { return std::exchange(changed, false); });
    std::vector<int> widths;
    for (const char event : GetParam().events) {
        if (event == 'w') {
            widths.push_back(window.width());
        } else if (event == 'r') {
            columns = columns == 80 ? 100 : 80;
        } else {
            changed = true;
        }
    }
    EXPECT_EQ(widths, GetParam().widths);
    EXPECT_EQ(asked, GetParam().asked);
}

// A menu pass asks the width at every piece of text it writes: a few dozen times.
const std::string kMenuPasses(60, 'w');

const WindowCase kWindowCases[] = {
    {"menu passes without a resize", kMenuPasses, std::vector<int>(60, 80), 1},
    {"a resize told", "wwrcww", {80, 80, 100, 100}, 2},
    {"two changes told before the next text", "wrcrcw", {80, 80}, 2},
    {"a resize not yet told", "wrw", {80, 80}, 1},
    {"a resize told before the first text", "rcw", {100}, 1},
    {"a change told with the same width", "wcww", {80, 80, 80}, 2},
};

INSTANTIATE_TEST_SUITE_P(Events, WindowWidth, testing::ValuesIn(kWindowCases));

TEST(TerminalWindow, WidthIsThatOfTheTerminalBehindTheDescriptor) {
    int master = -1;
    int slave = -1;
    winsize size{};
    size.ws_row = 24;
    size.ws_col = 90;
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, &size), 0);
    bool changed = false;
    TerminalWindow window =
        TerminalWindow::of(slave, [&] { return std::exchange(changed, false); });
    EXPECT_EQ(window.width(), 90);
    size.ws_col = 120;
    ASSERT_EQ(::ioctl(master, TIOCSWINSZ, &size), 0);
    EXPECT_EQ(window.width(), 90);
    changed = true;
    EXPECT_EQ(window.width(), 120);
    ::close(slave);
    ::close(master);

    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    EXPECT_EQ(TerminalWindow::widthOf(ends[1]), 0);
    ::close(ends[0]);
    ::close(ends[1]);
}

} // namespace
