#include "platform/posix/terminal_window.h"

#include <sys/ioctl.h>

TerminalWindow TerminalWindow::of(int descriptor, TakeChanged takeChanged) {
    return TerminalWindow([descriptor] { return widthOf(descriptor); }, std::move(takeChanged));
}

int TerminalWindow::widthOf(int descriptor) {
    struct winsize size {};
    return ::ioctl(descriptor, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
}

int TerminalWindow::width() {
    // The change is taken before the terminal is asked: a resize that comes meanwhile
    // is asked about again next time.
    if (takeChanged() || !asked) {
        asked = true;
        known = askWidth();
    }
    return known;
}
