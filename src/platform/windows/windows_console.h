#pragma once

#include <memory>

#include "console/console.h"
#include "console/sleep_cadence.h"

// The real console on Windows: standard input and output, the console API for clearing
// and colours (only when output is a console), single-key waits through _getch (only
// when input is a console). The colours, modes and code pages the game found are put
// back whichever way it ends: a normal end, Ctrl-C, Ctrl-Break or the window closing.
class WindowsConsole : public Console {
public:
    WindowsConsole();
    ~WindowsConsole() override;

    void clearScreen() override;
    void pause() override;
    void setColour(int colour) override;
    bool keyPending() override;
    void sleepMs(int milliseconds) override;

private:
    bool inputIsConsole;
    bool outputIsConsole;
    // A key pressed while text was being typed: it sped the text up and must not
    // also answer the next key wait.
    bool keyPressedWhileTyping = false;
    SleepCadence cadence;
};
