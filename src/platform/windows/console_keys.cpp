#include "platform/windows/console_keys.h"

#include <array>

KeySource::Read ConsoleKeys::read(std::string& typed, std::size_t most) {
    // Mouse, focus and window events come too, and are no keys: wait on past them.
    while (ready.empty()) {
        if (!takeEvents(true)) {
            return Read::Ended;
        }
    }
    return handOver(ready, readyAt, typed, most);
}

bool ConsoleKeys::readableWithin(int milliseconds) {
    if (ready.empty()) {
        takeEvents(false);
    }
    if (ready.empty() && milliseconds > 0 &&
        ::WaitForSingleObject(input, static_cast<DWORD>(milliseconds)) == WAIT_OBJECT_0) {
        takeEvents(false);
    }
    return !ready.empty();
}

bool ConsoleKeys::takeEvents(bool wait) {
    std::array<INPUT_RECORD, 64> events{};
    // Looked at with a peek, which every console answers at once: wine's console on a
    // terminal reads the terminal's keys only once it has been read or peeked at, and
    // until then the terminal echoes them itself.
    DWORD waiting = 0;
    if (!wait && (::PeekConsoleInputW(input, events.data(), 1, &waiting) == 0 || waiting == 0)) {
        return true;
    }
    DWORD got = 0;
    if (::ReadConsoleInputW(input, events.data(), static_cast<DWORD>(events.size()), &got) == 0) {
        return false;
    }
    for (DWORD event = 0; event < got; ++event) {
        if (events[event].EventType == KEY_EVENT) {
            ready += keyBytes.take(events[event].Event.KeyEvent);
        }
    }
    return true;
}
