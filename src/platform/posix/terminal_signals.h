#pragma once

#include <array>
#include <vector>

#include <termios.h>

// The game's signal handlers, for as long as one of these lives (one at a time): every
// terminating or crash signal gives the terminal back as it was found and then ends the
// game by that same signal (a shell sees 130 for Ctrl-C); a write to a closed pipe only
// fails; Ctrl-Z hands the terminal to the shell and takes it back on resume. The
// console tells it what there is to give back.
class TerminalSignals {
public:
    TerminalSignals();
    ~TerminalSignals();
    TerminalSignals(const TerminalSignals&) = delete;
    TerminalSignals& operator=(const TerminalSignals&) = delete;

    // The input terminal's settings as found, or null when input is not a terminal.
    const termios* originalSettings() const;
    // The settings the game plays in from now on (key mode, or the ones found), set at
    // once and again whenever the game is continued after a stop.
    void playIn(const termios& settings);
    // Sets the game's settings again when something else changed them (a shell that
    // put its own back after it continued the game): called before every wait. Only
    // while the game is in the foreground: a game in the background leaves the terminal
    // to the shell, and stops at its next read until it is brought back.
    void keepGameSettings();
    // What is on the terminal now, and so what giving it back undoes.
    void colourShown(bool shown);
    void lineLeftOpen(bool open);
    // Gives the terminal back now, as a signal would, and lets the handlers go.
    void restore();
    // True once after the game was resumed: its screen is to be painted again.
    bool takeResumed();
    // True once after the window was resized.
    bool takeResized();
    // True once after the window may have changed its size: resized, or the game resumed
    // (a resize while it was stopped is not told to it).
    bool takeWindowChanged();
    // Becomes readable when the game is resumed or its window resized, to wake a wait in
    // progress; -1 for none.
    int wakeDescriptor() const { return wakePipe[0]; }

private:
    std::vector<char> signalStack;
    std::array<int, 2> wakePipe{-1, -1};
    bool restored = false;
};
