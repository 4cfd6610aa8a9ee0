#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <streambuf>
#include <string>

#include "console/console.h"

// Input that answers the same line forever, so a benchmark can run as many turns as
// it likes.
class RepeatingInput : public std::streambuf {
public:
    explicit RepeatingInput(std::string line) : text(std::move(line)) {
        while (text.size() < 4096) {
            text += text;
        }
        refill();
    }

protected:
    int_type underflow() override {
        refill();
        return traits_type::to_int_type(*gptr());
    }

private:
    void refill() { setg(text.data(), text.data(), text.data() + text.size()); }
    std::string text;
};

// Output that goes nowhere, through a buffer like a file's, counting what was written.
class DiscardingOutput : public std::streambuf {
public:
    DiscardingOutput() { setp(buffer, buffer + sizeof buffer); }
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

// A console with no terminal behind it: every service returns at once, so a benchmark
// measures the game's own work (beside a SilentMusicPlayer).
class NullConsole : public Console {
public:
    explicit NullConsole(const std::string& answer)
        : Console(inputStream, outputStream), input(answer), inputStream(&input),
          outputStream(&output) {}

    std::size_t written() const { return output.written(); }

    void clearScreen() override {}
    void pause() override {}
    void setColour(int) override {}
    bool keyPending() override { return false; }
    void sleepMs(int) override {}

private:
    RepeatingInput input;
    DiscardingOutput output;
    std::istream inputStream;
    std::ostream outputStream;
};
