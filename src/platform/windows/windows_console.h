#pragma once

#include <iostream>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "console/console.h"
#include "console/forwarding_output.h"
#include "console/key_input.h"
#include "console/line_editor.h"
#include "console/sleep_cadence.h"
#include "platform/windows/console_echo.h"
#include "platform/windows/console_keys.h"
#include "platform/windows/console_screen_buffer.h"
#include "platform/windows/console_text.h"

// Standard input as the game reads it from a console, built before the console that
// holds it: the console's key events, its lines edited by the game.
struct WindowsConsoleInput {
    explicit WindowsConsoleInput(KeyInput::BeforeWaiting beforeWaiting)
        : keyboard(keys, std::move(beforeWaiting)) {}
    ConsoleKeys keys{::GetStdHandle(STD_INPUT_HANDLE)};
    KeyInput keyboard;
    std::istream typedText{&keyboard};
};

// Standard output as the game writes to it, built before the console that holds it, with
// the line end of an empty line typed at a prompt held back: the prompt stays where it is
// while the player types on, and the line end is shown only before whatever the game
// shows next. A console window is given the text as the echo of typing is (ConsoleText),
// so every script shows as typed; a file or a pipe gets its bytes through the C library.
struct WindowsConsoleOutput {
    WindowsConsoleOutput();

    std::optional<ConsoleText> window;
    bool lineEndHeld = false;
    ForwardingOutput shownText{[this](std::string_view text) { show(text); },
                               [] { std::cout.flush(); }};
    std::ostream gameText{&shownText};

    void show(std::string_view text) {
        if (lineEndHeld && !text.empty()) {
            lineEndHeld = false;
            put("\n");
        }
        put(text);
    }
    void put(std::string_view text) {
        if (window) {
            window->write(text);
        } else {
            std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
        }
    }
};

// The real console on Windows: standard input and output, the console API for clearing
// and colours (only when output is a console), and, when input is a console, its key
// events: whole keys for key waits, and lines edited by the game (only text enters an
// answer), with the console's own line input and echo off, the echo drawn through the console
// API, in the console window even when output goes to a file. Piped input is read as it is. The
// colours, modes and code pages the game found are put back whichever way it ends: a normal end,
// Ctrl-C, Ctrl-Break (both end it with status 130, as on POSIX systems) or the window
// closing.
class WindowsConsole : private WindowsConsoleInput, private WindowsConsoleOutput, public Console {
public:
    WindowsConsole();
    ~WindowsConsole() override;

    void clearScreen() override;
    void pause() override;
    void setColour(int colour) override;
    bool keyPending() override;
    bool keysArePressed() override { return inputIsConsole; }
    void sleepMs(int milliseconds) override;
    int lineWidth() override;
    int errorLineWidth() override;

protected:
    // A replayed answer shows in the window as the console's own echo shows a typed one.
    bool showsTypedAnswers() override { return outputIsConsole; }
    void showTyping(std::string_view typed) override;

private:
    // Shows the game's output before a wait.
    bool beforeWaiting();
    void openEchoWindow();
    void showEcho(std::string_view echo);
    // An empty line was typed: the prompt stays where it is.
    void holdLineEnd();
    // Shows the game's text written so far, before the console shows text of its own.
    void showGameText();
    // Where the next edited line starts in the window.
    LineEditor::Window lineWindow();

    bool inputIsConsole;
    bool outputIsConsole;
    // The console window the echo of typed lines is drawn in: standard output, or the
    // console itself (CONOUT$) when output goes elsewhere; none without a console.
    std::unique_ptr<void, decltype(&::CloseHandle)> ownEchoWindow{nullptr, &::CloseHandle};
    std::unique_ptr<ConsoleScreenBuffer> echoWindow;
    std::unique_ptr<ConsoleEcho> lineEcho;
    // A key pressed while text was being typed: it sped the text up, and it answers
    // the next key wait.
    bool keyPressedWhileTyping = false;
    SleepCadence cadence;
};
