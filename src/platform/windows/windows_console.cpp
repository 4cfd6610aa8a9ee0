#include "platform/windows/windows_console.h"

#include <windows.h>

#include <iostream>

#include "console/input_ended.h"
#include "platform/windows/held_lock.h"

namespace {

// What the control handler needs to give the console back. It runs on a thread of its
// own, outside any object, so this one piece of state lives at file scope; it is
// written once, before the handler is installed.
struct OriginalConsole {
    HANDLE input = INVALID_HANDLE_VALUE;
    HANDLE output = INVALID_HANDLE_VALUE;
    bool haveInputMode = false;
    DWORD inputMode = 0;
    bool haveOutput = false;
    DWORD outputMode = 0;
    WORD attributes = 0;
    UINT inputCodePage = 0;
    UINT outputCodePage = 0;
};
OriginalConsole original;

void restoreConsole() {
    if (original.haveOutput) {
        ::SetConsoleTextAttribute(original.output, original.attributes);
        ::SetConsoleMode(original.output, original.outputMode);
        ::SetConsoleOutputCP(original.outputCodePage);
    }
    if (original.haveInputMode) {
        ::SetConsoleMode(original.input, original.inputMode);
        ::SetConsoleCP(original.inputCodePage);
    }
}

// Ctrl-C and Ctrl-Break end the game with the status they give on POSIX systems
// (128 + SIGINT), which scripts and the README know.
constexpr UINT kInterruptedStatus = 130;

// Ctrl-C, Ctrl-Break, the window's close button, logoff, shutdown: the console is put
// back; Ctrl-C and Ctrl-Break then end the game without its lock file, the others are
// left to the system.
BOOL WINAPI onConsoleControl(DWORD event) {
    std::cout.flush();
    restoreConsole();
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) {
        save_platform::removeHeldLockFile();
        ::ExitProcess(kInterruptedStatus);
    }
    return FALSE;
}

bool standardInputIsConsole() {
    DWORD mode = 0;
    return ::GetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

// The console's input while the game plays: keys one at a time, without its own echo;
// Ctrl-C still stops the game (processed input).
DWORD keyMode(DWORD mode) {
    return (mode | ENABLE_PROCESSED_INPUT) &
           ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT);
}

// The width texts are fitted to in the console window behind a handle (one column
// short, see lineWidth), 0 when it is no console.
int windowWidth(HANDLE handle) {
    CONSOLE_SCREEN_BUFFER_INFO screen{};
    if (::GetConsoleScreenBufferInfo(handle, &screen) == 0) {
        return 0;
    }
    return screen.srWindow.Right - screen.srWindow.Left;
}

} // namespace

WindowsConsoleOutput::WindowsConsoleOutput() {
    HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (::GetConsoleMode(output, &mode) != 0) {
        window = ConsoleText::of(output);
    }
}

WindowsConsole::WindowsConsole()
    : WindowsConsoleInput([this] { return beforeWaiting(); }),
      Console(standardInputIsConsole() ? typedText : std::cin, gameText) {
    // What the game said is shown before a line is read, the words held back by the
    // wrap included.
    typedText.tie(&out());
    original.input = ::GetStdHandle(STD_INPUT_HANDLE);
    original.output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    inputIsConsole = ::GetConsoleMode(original.input, &original.inputMode) != 0;
    outputIsConsole = ::GetConsoleMode(original.output, &original.outputMode) != 0;
    CONSOLE_SCREEN_BUFFER_INFO screen{};
    if (outputIsConsole && ::GetConsoleScreenBufferInfo(original.output, &screen) != 0) {
        original.attributes = screen.wAttributes;
        original.outputCodePage = ::GetConsoleOutputCP();
        original.haveOutput = true;
        // Hero names travel as UTF-8 in the save file; the console shows them so.
        ::SetConsoleOutputCP(CP_UTF8);
    }
    if (inputIsConsole) {
        original.inputCodePage = ::GetConsoleCP();
        original.haveInputMode = true;
        ::SetConsoleCP(CP_UTF8);
        // The game edits its lines itself: keys typed while it talks are shown when a
        // prompt takes them.
        ::SetConsoleMode(original.input, keyMode(original.inputMode));
        // From now on the console takes every key for the game, during the story too: a
        // key pressed then hurries it, and is neither echoed nor left for a later prompt.
        keyboard.readable();
        openEchoWindow();
        keyboard.editLines([this](std::string_view echo) { showEcho(echo); },
                           [this] { holdLineEnd(); }, [this] { return lineWindow(); });
    }
    if (inputIsConsole || outputIsConsole) {
        ::SetConsoleCtrlHandler(onConsoleControl, TRUE);
    }
}

WindowsConsole::~WindowsConsole() {
    out() << std::flush;
    restoreConsole();
    if (inputIsConsole || outputIsConsole) {
        ::SetConsoleCtrlHandler(onConsoleControl, FALSE);
    }
    original = OriginalConsole{};
}

void WindowsConsole::clearScreen() {
    if (!outputIsConsole) {
        return;
    }
    out() << std::flush;
    CONSOLE_SCREEN_BUFFER_INFO screen{};
    if (::GetConsoleScreenBufferInfo(original.output, &screen) == 0) {
        return;
    }
    const DWORD cells = static_cast<DWORD>(screen.dwSize.X) * static_cast<DWORD>(screen.dwSize.Y);
    const COORD home{0, 0};
    DWORD written = 0;
    ::FillConsoleOutputCharacterW(original.output, L' ', cells, home, &written);
    ::FillConsoleOutputAttribute(original.output, screen.wAttributes, cells, home, &written);
    ::SetConsoleCursorPosition(original.output, home);
    wrap().lineStarts();
    lineEndHeld = false;
}

bool WindowsConsole::beforeWaiting() {
    out() << std::flush;
    return true;
}

// With output elsewhere (a file), the typing is not the game's text to keep: it is drawn
// in the console itself, so the player still sees what they type.
void WindowsConsole::openEchoWindow() {
    HANDLE window = original.output;
    if (!outputIsConsole) {
        window =
            ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        if (window == INVALID_HANDLE_VALUE) {
            return;
        }
        ownEchoWindow.reset(window);
    }
    echoWindow = std::make_unique<ConsoleScreenBuffer>(window);
    lineEcho = std::make_unique<ConsoleEcho>(*echoWindow);
}

void WindowsConsole::showGameText() {
    wrap().release();
    out() << std::flush;
}

void WindowsConsole::showEcho(std::string_view echo) {
    if (!lineEcho) {
        return;
    }
    if (outputIsConsole) {
        showGameText();
        // The typed answer ends the prompt's line itself.
        lineEndHeld = false;
    }
    lineEcho->play(echo);
    if (outputIsConsole) {
        wrap().noteShown(echo);
    }
}

void WindowsConsole::holdLineEnd() {
    if (outputIsConsole) {
        showGameText();
        lineEndHeld = true;
        // Whatever the game shows next starts after the held line end.
        wrap().noteShown("\n");
    }
}

// A replayed answer shows as a typed one: an empty one leaves the prompt in place.
void WindowsConsole::showTyping(std::string_view typed) {
    if (typed == "\n") {
        holdLineEnd();
        return;
    }
    showGameText();
    lineEndHeld = false;
    Console::showTyping(typed);
}

// The console window draws no escape sequences (not every one, and not under wine): the
// line editor's echo is played through the console API (see ConsoleEcho).
LineEditor::Window WindowsConsole::lineWindow() {
    if (!lineEcho) {
        return {};
    }
    return lineEcho->startLine();
}

// A key that hurried a typed text is still waiting, and answers this wait.
void WindowsConsole::pause() {
    out() << pausePrompt() << std::flush;
    if (inputIsConsole) {
        const bool gotKey = keyPressedWhileTyping || keyboard.readKey();
        keyPressedWhileTyping = false;
        if (!gotKey) {
            throw InputEnded();
        }
    }
    out() << "\n" << std::flush;
}

void WindowsConsole::setColour(int colour) {
    if (outputIsConsole) {
        out() << std::flush;
        ::SetConsoleTextAttribute(original.output, static_cast<WORD>(colour));
    }
}

bool WindowsConsole::keyPending() {
    if (inputIsConsole) {
        if (!keyPressedWhileTyping && keyboard.readable()) {
            // The whole key is taken now, so no tail of it is left for a later prompt.
            keyPressedWhileTyping = keyboard.readKey();
        }
        return keyPressedWhileTyping;
    }
    // A pipe never waits on a key: anything to read, or its end, counts; a file always.
    if (in().rdbuf()->in_avail() != 0 || ::GetFileType(original.input) != FILE_TYPE_PIPE) {
        return true;
    }
    DWORD available = 0;
    return ::PeekNamedPipe(original.input, nullptr, 0, nullptr, &available, nullptr) == 0 ||
           available > 0;
}

// The console moves to the next line as soon as its last column is written, so a line
// that filled it would be followed by an empty one: texts are fitted to one column less
// than the window.
int WindowsConsole::lineWidth() {
    return outputIsConsole ? windowWidth(original.output) : 0;
}

int WindowsConsole::errorLineWidth() {
    return windowWidth(::GetStdHandle(STD_ERROR_HANDLE));
}

void WindowsConsole::sleepMs(int milliseconds) {
    cadence.sleep(milliseconds);
}
