#pragma once

#include <cstddef>
#include <string_view>

// Tells where the first key of a run of keyboard bytes ends, and which key it was (the
// line editor moves and deletes by it, and keeps every key that is not text out of a
// line), so that a key wait takes one whole key: an arrow or a function key arrives as an escape
// sequence of several bytes, a letter outside ASCII as several UTF-8 bytes, and none of
// them may leave a tail behind for the next prompt to read.
class KeyDecoder {
public:
    enum class Name {
        Character, // a printable character (one or more UTF-8 bytes) or a control key
        Escape,
        Up,
        Down,
        Right,
        Left,
        Home,
        End,
        Insert,
        Delete,
        PageUp,
        PageDown,
        BackTab,
        Function, // F1 to F12
        Other,    // a sequence of a known shape that names no key listed here
        Report,   // no key: a terminal's answer to a question (OSC ... BEL or ST, DA1)
    };
    // Modifier bits, as terminals report them (their parameter minus one).
    static constexpr unsigned Shift = 1;
    static constexpr unsigned Alt = 2;
    static constexpr unsigned Control = 4;
    static constexpr unsigned Meta = 8;

    struct Key {
        Name name = Name::Other;
        unsigned modifiers = 0;
        // The bytes the key takes; 0 when the bytes are only the beginning of a key.
        std::size_t length = 0;
    };

    // No terminal's report the console asks for is longer (a terminal listing all it can
    // do in its attributes takes some 40 bytes); a longer one is cut here.
    static constexpr std::size_t kLongestReport = 64;
    // No key is longer: given this many bytes, decode always finds a whole key (or a whole
    // report), so any run of bytes, however long, is taken key by key.
    static constexpr std::size_t kLongestKey = kLongestReport + 1;

    // The first key of `bytes` (which must not be empty). When the bytes stop in the
    // middle of a key and more may follow, the length is 0: wait a moment for the rest.
    // When nothing more follows, whatever began a key is taken as that key (a lone
    // Escape is the Escape key; a cut sequence is one key of what arrived).
    static Key decode(std::string_view bytes, bool moreMayFollow);
};
