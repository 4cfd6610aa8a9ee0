#pragma once

#include <functional>
#include <ostream>

// A game started by a double-click has a console window of its own, which closes the
// moment the game ends: the message a game ends with (a refused start, a damaged save,
// input that ended) would be gone before it could be read. Such a game asks for a key
// first. A game started from a console that stays (cmd.exe, PowerShell, another program
// sharing it) or reading a pipe ends at once, as it always has.
class ClosingWindowWait {
public:
    // What the console says: how many processes share it (GetConsoleProcessList), and
    // whether standard input is the console itself.
    ClosingWindowWait(unsigned long processesOnConsole, bool inputIsConsole);
    // The console of this process, as it is now.
    static ClosingWindowWait ofThisConsole();

    bool windowClosesWithGame() const;
    // Where the window closes with the game: asks for a key on out and waits for one.
    void hold(std::ostream& out, const std::function<void()>& waitForKey) const;

private:
    unsigned long processesOnConsole;
    bool inputIsConsole;
};
