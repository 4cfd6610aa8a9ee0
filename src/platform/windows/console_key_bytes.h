#pragma once

#include <string>

#include <windows.h>

// The console's key events as the bytes a terminal sends for the same keys, which the
// console layer's key decoder and line editor know: UTF-8 for characters (a character
// beyond the first plane comes as two events, its surrogate pair, and leaves as one),
// escape sequences for the arrows, Home, End and Delete, DEL for Backspace, CR for
// Enter. Ctrl-Z is Ctrl-D, the end of the input on an empty line, as a console's own
// line input takes it.
class ConsoleKeyBytes {
public:
    // The bytes of one key event; none for a key let go, a lone Shift, Ctrl or Alt, or a
    // key that is no character and none of the keys above (F1, Insert, Page Up).
    std::string take(const KEY_EVENT_RECORD& key);

private:
    std::string character(wchar_t unit);

    // The first half of a surrogate pair, waiting for the second.
    wchar_t highSurrogate = 0;
};
