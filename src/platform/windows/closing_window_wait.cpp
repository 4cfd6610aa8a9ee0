/*
 * Decides from one snapshot of the console whether the game's window disappears when the game
 * ends, and if so keeps it open until a key comes. ofThisConsole takes the snapshot,
 * windowClosesWithGame judges it, and hold prints the prompt and calls the caller's wait only in
 * that case.
 */
#include "platform/windows/closing_window_wait.h"
#include <windows.h>

ClosingWindowWait::ClosingWindowWait(unsigned long processesOnConsole, bool inputIsConsole)
    : processesOnConsole(processesOnConsole), inputIsConsole(inputIsConsole) {}

ClosingWindowWait ClosingWindowWait::ofThisConsole() {
    // Asked for one id: the count says how many there are, whatever fits.
    DWORD firstProcess = 0;
    // A failed call returns 0, which windowClosesWithGame treats like a shared console, so nothing
    // waits.
    const DWORD processes = ::GetConsoleProcessList(&firstProcess, 1);
    DWORD mode = 0;
    const bool inputIsConsole = ::GetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
    return ClosingWindowWait(processes, inputIsConsole);
}

bool ClosingWindowWait::windowClosesWithGame() const {
    // A count of 1 means no shell shares the console; input from a pipe or file also rules out a
    // wait.
    return processesOnConsole == 1 && inputIsConsole;
}

void ClosingWindowWait::hold(std::ostream& out, const std::function<void()>& waitForKey) const {
    if (!windowClosesWithGame()) {
        return;
    }
    out << "Press any key to close this window." << std::flush;
    waitForKey();
    out << std::endl;
}
