#pragma once

#include <sstream>
#include <string>

#include "console/console.h"
#include "screens/standard_presenter.h"

// A console over string streams that writes a marker for every terminal service into
// the same output, so a test can read a whole screen sequence as one string: "[cls]",
// "[pause]", "[colour 13]", "[sleep 92]" (and the music's, from a RecordingMusicPlayer
// on this console). keyPending answers from a script: false until keyPendingAfter polls.
class RecordingConsole : public Console {
public:
    explicit RecordingConsole(const std::string& input = "")
        : Console(inputStream, outputStream), inputStream(input) {}

    std::string output() const { return outputStream.str(); }
    // The game's screens said on this console in the game's own words.
    StandardPresenter& presenter() { return standard; }
    void clearOutput() { outputStream.str(""); }

    // Number of keyPending polls answered false before the first true; -1 never.
    int keyPendingAfter = -1;
    // False for a console whose input is a pipe or a file.
    bool pressedKeys = true;
    // Leave the sleep markers out (long typed texts).
    bool recordSleeps = true;
    int sleepCount = 0;
    long long sleptMs = 0;

    void clearScreen() override { outputStream << "[cls]"; }
    void pause() override { outputStream << "[pause]"; }
    void setColour(int colour) override { outputStream << "[colour " << colour << "]"; }
    bool keyPending() override {
        if (keyPendingAfter < 0) {
            return false;
        }
        if (keyPendingAfter == 0) {
            return true;
        }
        --keyPendingAfter;
        return false;
    }
    bool keysArePressed() override { return pressedKeys; }
    void sleepMs(int milliseconds) override {
        ++sleepCount;
        sleptMs += milliseconds;
        if (recordSleeps) {
            outputStream << "[sleep " << milliseconds << "]";
        }
    }

private:
    std::istringstream inputStream;
    std::ostringstream outputStream;
    StandardPresenter standard{*this};
};
