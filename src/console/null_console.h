#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <streambuf>

#include "console/console.h"

// A console that shows nothing: the game's output is counted and thrown away, and every
// service returns at once, so a run is as fast as the game's own work (a replay checked
// before it is shown, a benchmark, a fuzzer). Its answers come from the given input,
// or there are none.
class NullConsole : public Console {
public:
    // What keyPending answers: no key ever, or a key always (a typed text hurries).
    enum class Keys { NonePending, AlwaysPending };

    explicit NullConsole(std::streambuf* answers = nullptr, Keys keys = Keys::NonePending)
        : Console(inputStream, outputStream), inputStream(answers != nullptr ? answers : &nothing),
          keysPending(keys == Keys::AlwaysPending) {}

    // The bytes the game has written.
    std::size_t written() const { return nothing.written(); }

    void clearScreen() override {}
    void pause() override {}
    void setColour(int) override {}
    bool keyPending() override { return keysPending; }
    bool keysArePressed() override { return false; }
    void sleepMs(int) override {}

private:
    // Nothing to read, and room for anything written, through a buffer like a file's.
    class Nothing : public std::streambuf {
    public:
        Nothing() { setp(buffer, buffer + sizeof buffer); }
        std::size_t written() const { return flushed + static_cast<std::size_t>(pptr() - pbase()); }

    protected:
        int_type overflow(int_type character) override {
            flushed += static_cast<std::size_t>(pptr() - pbase());
            setp(buffer, buffer + sizeof buffer);
            if (!traits_type::eq_int_type(character, traits_type::eof())) {
                *pptr() = traits_type::to_char_type(character);
                pbump(1);
            }
            return traits_type::not_eof(character);
        }

    private:
        char buffer[4096];
        std::size_t flushed = 0;
    };

    Nothing nothing;
    std::istream inputStream;
    std::ostream outputStream{&nothing};
    bool keysPending;
};
