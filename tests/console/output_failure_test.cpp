#include <gtest/gtest.h>

#include <new>
#include <streambuf>
#include <string>

#include "music/music_player.h"
#include "replay/deferred_console.h"
#include "support/recording_console.h"
#include "support/recording_music_player.h"

// A stream swallows what its buffer throws and only goes bad: a console still says why
// its output was not all written, so a game cut short never ends as if it were whole.

namespace {

// A copy of the game's text that runs out of memory at its first byte.
class NoMemory : public std::streambuf {
protected:
    int_type overflow(int_type) override { throw std::bad_alloc(); }
    std::streamsize xsputn(const char*, std::streamsize) override { throw std::bad_alloc(); }
};

// A console whose text is copied on its way, as the page keeps its transcript.
template <typename Base> class Copying : public Base {
public:
    using Base::Base;
    void copyTo(std::streambuf* copy) { Base::wrap().copyTo(copy); }
};

// The console's own stream, which fails as a full disk does.
class Failing : public std::streambuf {
protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(OutputFailure, MemoryRunningOutOnTheWayIsSaid) {
    Copying<RecordingConsole> console;
    NoMemory copy;
    console.copyTo(&copy);
    console.out() << "~~~ Main Menu ~~~\n" << std::flush;
    EXPECT_EQ(console.outputFailure(), "out of memory");
}

TEST(OutputFailure, MemoryRunningOutInAHeldReplayIsSaid) {
    RecordingConsole shown;
    RecordingMusicPlayer music(shown);
    Copying<DeferredConsole> held(shown, music, 1024);
    NoMemory copy;
    held.copyTo(&copy);
    held.out() << "~~~ Main Menu ~~~\n" << std::flush;
    EXPECT_EQ(held.outputFailure(), "out of memory");
}

TEST(OutputFailure, AWriteThatFailsIsSaid) {
    Failing failing;
    std::ostream out(&failing);
    std::istream in(nullptr);
    class Plain : public Console {
    public:
        Plain(std::istream& in, std::ostream& out) : Console(in, out) {}
        void clearScreen() override {}
        void pause() override {}
        void setColour(int) override {}
        bool keyPending() override { return false; }
        void sleepMs(int) override {}
    } console(in, out);
    console.out() << "~~~ Main Menu ~~~\n" << std::flush;
    EXPECT_EQ(console.outputFailure(), "write error");
}

} // namespace
