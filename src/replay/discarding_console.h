#pragma once

#include <istream>
#include <ostream>
#include <streambuf>

#include "console/console.h"

// A console that shows nothing and has no input: a replay is played through it once
// before it is shown, to be sure it fits this game to its last input.
class DiscardingConsole : public Console {
public:
    DiscardingConsole() : Console(noInput, nowhere) {}

    void clearScreen() override {}
    void pause() override {}
    void setColour(int) override {}
    bool keyPending() override { return false; }
    void sleepMs(int) override {}

private:
    // A stream buffer with nothing to read and room for anything written.
    class Nothing : public std::streambuf {
    protected:
        int_type overflow(int_type character) override { return traits_type::not_eof(character); }
        std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
    };
    Nothing nothing;
    std::istream noInput{&nothing};
    std::ostream nowhere{&nothing};
};
