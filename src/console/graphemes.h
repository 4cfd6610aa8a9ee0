#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What a player sees as one character in UTF-8 text (Unicode's grapheme clusters: a
// letter with its combining accents, an emoji with its modifiers and joiners), and the
// cells of a terminal each code point takes, from Unicode's own data (utf8proc). Bytes
// that are no UTF-8 count as one character of one cell each, as a terminal shows them.
class Graphemes {
public:
    // The byte offsets where the characters of `text` end, in order (the last is its size).
    static std::vector<std::size_t> ends(std::string_view text);
    // The bytes of the code point at the start of `text` (at least 1), and its cells: 0
    // for combining marks and joiners, 2 for wide East Asian characters and emoji, 1 else.
    struct CodePoint {
        std::size_t length;
        int cells;
    };
    static CodePoint first(std::string_view text);
    // A place on a terminal's window: the row (counted from where the text starts) and
    // the column; column == width is where writing the last column leaves the cursor
    // (the next character goes to the next row).
    struct Place {
        int row = 0;
        int column = 0;
        bool operator==(const Place&) const = default;
    };
    // Where writing `text` from `from` leaves the cursor on a window `width` columns
    // wide: a character that does not fit on its row goes whole to the next, as on a
    // terminal. With width 0 nothing wraps.
    static Place placeAfter(std::string_view text, Place from, int width);
    // The code points of `text`, each byte that is no UTF-8 counted as one (as `first`
    // takes them).
    static std::size_t codePoints(std::string_view text);
    // The bytes a UTF-8 character announces by its first byte: 1 for ASCII, control
    // bytes and bytes that start no character (they stand alone, as a terminal shows them).
    static std::size_t announcedLength(char lead);
    // True for the bytes that go on a UTF-8 character started before them.
    static bool continuesCharacter(char byte);
    // True for a printable ASCII byte (a letter, a digit, a blank, punctuation): a code
    // point of its own, one cell wide, which no table needs to tell. A combining mark
    // after it still joins it into one character; one after another, each is a character.
    static bool plain(char byte) { return byte >= ' ' && byte < '\x7f'; }
    // True when nothing of `text` can be seen: it holds only blanks (of any script),
    // format characters (zero-width spaces, joiners, soft hyphens), combining marks with
    // no letter to sit on, and the characters Unicode says to show as nothing.
    static bool showNothing(std::string_view text);
    // `text` in Unicode's composed form (NFC), so that a letter typed as one character or
    // as a letter and its accent compare equal; bytes that are no UTF-8 stay as they are.
    static std::string composed(std::string_view text);
};
