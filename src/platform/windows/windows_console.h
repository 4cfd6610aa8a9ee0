#pragma once

#include <iostream>
#include <optional>
#include <string_view>
#include <utility>

#include "console/console.h"
#include "console/key_input.h"
#include "console/line_editor.h"
#include "console/sleep_cadence.h"
#include "platform/windows/console_keys.h"

// Standard input as the game reads it from a console, built before the console that
// holds it: the console's key events, its lines edited by the game.
struct WindowsConsoleInput {
    explicit WindowsConsoleInput(KeyInput::BeforeWaiting beforeWaiting)
        : keyboard(keys, std::move(beforeWaiting)) {}
    ConsoleKeys keys{::GetStdHandle(STD_INPUT_HANDLE)};
    KeyInput keyboard;
    std::istream typedText{&keyboard};
};

// The real console on Windows: standard input and output, the console API for clearing
// and colours (only when output is a console), and, when input is a console, its key
// events: whole keys for key waits, and lines edited by the game (only text enters an
// answer), with the console's own line input and echo off. Piped input is read as it is. The
// colours, modes and code pages the game found are put back whichever way it ends: a normal end,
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
    // Shows the game's output before a wait.
    bool beforeWaiting();
    void showEcho(std::string_view echo);
    // Where the next edited line starts in the window.
    LineEditor::Window lineWindow();

    bool inputIsConsole;
    bool outputIsConsole;
    // A key pressed while text was being typed: it sped the text up, and it answers
    // the next key wait.
    bool keyPressedWhileTyping = false;
    SleepCadence cadence;
};
