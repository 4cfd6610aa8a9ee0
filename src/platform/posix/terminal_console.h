#pragma once

#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "console/accent_colours.h"
#include "console/console.h"
#include "console/key_input.h"
#include "console/line_editor.h"
#include "console/sleep_cadence.h"
#include "platform/posix/terminal_keys.h"
#include "platform/posix/terminal_output.h"
#include "platform/posix/terminal_signals.h"
#include "platform/posix/terminal_window.h"

// The real console on a POSIX terminal: standard input and output, single whole keys
// for key waits (without echo, only when input is a terminal), and the screen's escapes
// only where they mean something: on a terminal that knows them (not TERM=dumb or
// unset), colours only without NO_COLOR, nothing at all on a pipe or a file.
//
// On a terminal the game plays on the normal screen: a clear erases the window and
// never the scrollback, so a screen taller than the window scrolls its top into the
// terminal's scrollback, where the player can scroll back to it, and the game's last
// screen stays when it ends. Its colours are fitted to the terminal's background where
// the terminal tells it (see AccentColours). Lines are edited by the game itself (only
// text enters an answer), with the terminal in key mode. The terminal's settings are
// given back as they were found whichever way the game ends, signals included; a game
// suspended with Ctrl-Z gives them back to the shell and paints its screen again on
// resuming.
class TerminalConsole : public Console {
public:
    TerminalConsole();
    ~TerminalConsole() override;

    void clearScreen() override;
    void pause() override;
    void setColour(int colour) override;
    bool keyPending() override;
    bool keysArePressed() override { return inputIsTerminal; }
    void sleepMs(int milliseconds) override;
    int lineWidth() override;
    int errorLineWidth() override;
    void finish(bool lastWordsStay) override;
    std::string outputFailure() override;

protected:
    // With the game's own line editing, the echo of a typed line is the game's to show.
    bool showsTypedAnswers() override { return editingLines; }
    void showTyping(std::string_view typed) override;

private:
    // Called before every blocking read: shows the output; false when it cannot.
    bool beforeWaiting();
    // Writes the output gathered so far; false when it cannot be written.
    bool showOutput();
    void repaintIfResumed();
    // Text of the console's own on the screen, after the game's (prompts, echoes).
    void showBeside(std::string_view text);
    // What the player's typing shows at a prompt.
    void showEcho(std::string_view echo);
    // An empty line typed at a prompt, whose line end waits for the game's next words.
    void holdLineEnd();
    // Takes one whole key typed after anything the input stream holds.
    bool readFreshKey();
    // Asks the terminal for its background, to fit the game's colours to it.
    void askBackground();
    void enterKeyMode();
    void leaveKeyMode();
    // Where the next edited line starts on the screen.
    LineEditor::Window lineWindow();
    // The window a line being edited is drawn in anew after a resize, if it changed.
    std::optional<LineEditor::Window> lineWindowAfterResize();

    // The streams come first: the Console base keeps references to them (and uses
    // them only after they are built).
    TerminalOutput screen;
    TerminalKeys keys;
    KeyInput keyboard;
    std::ostream outStream;
    std::istream inStream;

    // Made once closed standard descriptors are held, so its pipe cannot take their place.
    std::unique_ptr<TerminalSignals> signals;
    // The output's window, asked for its width only when it may have changed.
    TerminalWindow window;
    bool inputIsTerminal;
    bool outputIsTerminal;
    bool escapes;
    bool colours;
    // Both ends are a terminal: the game edits the lines the player types.
    bool editingLines;
    AccentColours accents;
    bool colourSet = false;
    bool inKeyMode = false;
    bool readingKey = false;
    bool finished = false;
    // A key pressed while text was being typed: it sped the text up, and it answers
    // the next key wait.
    bool keyPressedWhileTyping = false;
    // The last thing on the screen is an answered key prompt.
    bool pauseEndsScreen = false;
    SleepCadence cadence;
    std::optional<LineEditor::Window> lastLineWindow;
};
