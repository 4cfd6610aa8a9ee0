// The terminal's keys as read from a descriptor: what is there, a wait cut short to let
// the screen be painted again, and the end of the input.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "platform/posix/terminal_keys.h"

namespace {

// Both ends of a pipe, closed with the test.
struct Pipe {
    Pipe() {
        if (::pipe(ends) != 0) {
            ends[0] = ends[1] = -1;
        }
    }
    ~Pipe() {
        for (const int end : ends) {
            closeEnd(end);
        }
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    void write(std::string_view bytes) {
        ASSERT_EQ(::write(ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    void closeWritingEnd() {
        closeEnd(ends[1]);
        ends[1] = -1;
    }
    static void closeEnd(int end) {
        if (end >= 0) {
            ::close(end);
        }
    }
    int ends[2];
};

TEST(TerminalKeys, ReadsWhatIsThereUpToTheLimitThenTheEnd) {
    Pipe keyboard;
    TerminalKeys keys(keyboard.ends[0]);
    EXPECT_FALSE(keys.readableWithin(0));
    keyboard.write("abc\x1b[A");
    EXPECT_TRUE(keys.readableWithin(0));
    std::string typed = "x";
    EXPECT_EQ(keys.read(typed, 3), KeySource::Read::Got);
    EXPECT_EQ(typed, "xabc");
    EXPECT_EQ(keys.read(typed, 100), KeySource::Read::Got);
    EXPECT_EQ(typed, "xabc\x1b[A");
    keyboard.closeWritingEnd();
    EXPECT_EQ(keys.read(typed, 100), KeySource::Read::Ended);
}

TEST(TerminalKeys, AWakeStopsTheWaitAndIsTakenWithIt) {
    Pipe keyboard;
    Pipe wake;
    TerminalKeys keys(keyboard.ends[0]);
    // As the signals' own pipe, the waking end never blocks once emptied.
    ::fcntl(wake.ends[0], F_SETFL, O_NONBLOCK);
    keys.wakeOn(wake.ends[0]);
    wake.write("!!");
    std::string typed;
    EXPECT_EQ(keys.read(typed, 100), KeySource::Read::Woken);
    keyboard.write("k");
    EXPECT_EQ(keys.read(typed, 100), KeySource::Read::Got);
    EXPECT_EQ(typed, "k");
}

} // namespace
