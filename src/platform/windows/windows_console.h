#pragma once

#include <functional>
#include <iostream>
#include <utility>

#include "console/console.h"
#include "console/sleep_cadence.h"
#include "platform/windows/console_text_filter.h"

// Standard input as the game reads it from a console, built before the console that
// holds it.
struct WindowsConsoleInput {
    explicit WindowsConsoleInput(std::function<void()> lineEnded)
        : textOnly(std::cin.rdbuf(), std::move(lineEnded)) {}
    ConsoleTextFilter textOnly;
    std::istream typedText{&textOnly};
};

// The real console on Windows: standard input and output, the console API for clearing
// and colours (only when output is a console), single-key waits through _getch and
// lines without control characters (only when input is a console). The colours, modes
// and code pages the game found are put back whichever way it ends: a normal end,
// Ctrl-C, Ctrl-Break (both end it with status 130, as on POSIX systems) or the window
// closing.
class WindowsConsole : private WindowsConsoleInput, public Console {
public:
    WindowsConsole();
    ~WindowsConsole() override;

    void clearScreen() override;
    void pause() override;
    void setColour(int colour) override;
    bool keyPending() override;
    void sleepMs(int milliseconds) override;
    int lineWidth() override;
    int errorLineWidth() override;

protected:
    // A replayed answer shows in the window as the console's own echo shows a typed one.
    bool showsTypedAnswers() override { return outputIsConsole; }

private:
    bool inputIsConsole;
    bool outputIsConsole;
    SleepCadence cadence;
};
