#pragma once

#include <istream>
#include <streambuf>
#include <string>
#include <string_view>

#include "console/console.h"
#include "replay/replay_writer.h"

// A console in front of the platform's that writes down every input the game takes
// from it, by kind: each line answer as the game reads it, each key at a pause, and the
// key that hurried a typed text. Everything else passes straight through.
class ReplayRecorder : public Console {
public:
    ReplayRecorder(Console& inner, ReplayWriter& writer);

    void clearScreen() override { inner.clearScreen(); }
    void pause() override;
    void setColour(int colour) override { inner.setColour(colour); }
    bool keyPending() override;
    bool typesText() override { return inner.typesText(); }
    void askingNumber(int low, int high) override { inner.askingNumber(low, high); }
    void sleepMs(int milliseconds) override { inner.sleepMs(milliseconds); }
    void wordAhead(std::string_view word) override { inner.wordAhead(word); }
    void finish(bool lastWordsStay) override { inner.finish(lastWordsStay); }
    std::string outputFailure() override { return inner.outputFailure(); }

private:
    // Hands the game one whole line of the platform's input at a time, noting each.
    class LineTaker : public std::streambuf {
    public:
        explicit LineTaker(ReplayRecorder& owner) : owner(owner) {}

    protected:
        int_type underflow() override;

    private:
        ReplayRecorder& owner;
        std::string line;
    };

    // A wait has taken the player's input: the next hurrying key is a new one.
    void waited();

    Console& inner;
    ReplayWriter& writer;
    LineTaker lines{*this};
    std::istream lineStream{&lines};
    int keyChecks = 0;
    bool hurried = false;
};
