#pragma once

#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "console/console.h"
#include "console/sleep_cadence.h"
#include "platform/posix/terminal_input.h"
#include "platform/posix/terminal_output.h"
#include "platform/posix/terminal_signals.h"

// The real console on a POSIX terminal: standard input and output, single whole keys
// for key waits (without echo, only when input is a terminal), and the screen's escapes
// only where they mean something: on a terminal that knows them (not TERM=dumb or
// unset), colours only without NO_COLOR, nothing at all on a pipe or a file.
//
// On a terminal the game plays on the alternate screen, as full-screen programs do, so
// the player's own screen and scrollback are there again when it ends. The terminal is
// given back as it was found whichever way the game ends, signals included; a game
// suspended with Ctrl-Z gives it back to the shell and paints its screen again on
// resuming.
class TerminalConsole : public Console {
public:
    TerminalConsole();
    ~TerminalConsole() override;

    void clearScreen() override;
    void pause() override;
    void setColour(int colour) override;
    bool keyPending() override;
    void sleepMs(int milliseconds) override;
    void finish(bool lastWordsStay) override;
    std::string outputFailure() override;

private:
    // Called before every blocking read: shows the output; false when it cannot.
    bool beforeWaiting();
    // Writes the output gathered so far; false when it cannot be written.
    bool showOutput();
    void repaintIfResumed();
    void enterKeyMode();
    void leaveKeyMode();

    // The streams come first: the Console base keeps references to them (and uses
    // them only after they are built).
    TerminalOutput screen;
    TerminalInput keyboard;
    std::ostream outStream;
    std::istream inStream;

    // Made once closed standard descriptors are held, so its pipe cannot take their place.
    std::unique_ptr<TerminalSignals> signals;
    bool inputIsTerminal;
    bool outputIsTerminal;
    bool escapes;
    bool colours;
    bool colourSet = false;
    int currentColour = 0;
    bool inKeyMode = false;
    bool readingKey = false;
    bool finished = false;
    // A key pressed while text was being typed: it sped the text up, and the next key
    // wait must wait for a fresh key.
    bool keyPressedWhileTyping = false;
    // What the game said before its latest key wait: its last words when the game ends.
    std::string wordsBeforePause;
    SleepCadence cadence;
};
