#include "console/key_decoder.h"

#include <array>
#include <optional>

#include "console/graphemes.h"

namespace {

using Key = KeyDecoder::Key;
using Name = KeyDecoder::Name;

constexpr char kEscape = '\x1b';
constexpr char kBell = '\a';
// No terminal sends a longer key sequence; a flood of parameter bytes is cut here.
constexpr std::size_t kLongestSequence = 32;
// With Alt, an Escape goes before the longest sequence or report.
static_assert(KeyDecoder::kLongestKey == KeyDecoder::kLongestReport + 1);
static_assert(KeyDecoder::kLongestReport >= kLongestSequence);

// The keys of sequences ending in a letter (CSI or SS3): arrows, Home/End, F1-F4.
struct LetterKey {
    char letter;
    Name name;
};
constexpr std::array kLetterKeys{
    LetterKey{'A', Name::Up},       LetterKey{'B', Name::Down},     LetterKey{'C', Name::Right},
    LetterKey{'D', Name::Left},     LetterKey{'H', Name::Home},     LetterKey{'F', Name::End},
    LetterKey{'P', Name::Function}, LetterKey{'Q', Name::Function}, LetterKey{'R', Name::Function},
    LetterKey{'S', Name::Function}, LetterKey{'Z', Name::BackTab},
};

// The keys of sequences ending in '~', by their first number (VT220 and rxvt forms).
struct TildeKey {
    int code;
    Name name;
};
constexpr std::array kTildeKeys{
    TildeKey{1, Name::Home},      TildeKey{2, Name::Insert},    TildeKey{3, Name::Delete},
    TildeKey{4, Name::End},       TildeKey{5, Name::PageUp},    TildeKey{6, Name::PageDown},
    TildeKey{7, Name::Home},      TildeKey{8, Name::End},       TildeKey{11, Name::Function},
    TildeKey{12, Name::Function}, TildeKey{13, Name::Function}, TildeKey{14, Name::Function},
    TildeKey{15, Name::Function}, TildeKey{17, Name::Function}, TildeKey{18, Name::Function},
    TildeKey{19, Name::Function}, TildeKey{20, Name::Function}, TildeKey{21, Name::Function},
    TildeKey{23, Name::Function}, TildeKey{24, Name::Function},
};

Key character(std::size_t length) {
    return Key{Name::Character, 0, length};
}

Key incomplete() {
    return Key{};
}

Key decodeCharacter(std::string_view bytes, bool moreMayFollow) {
    const std::size_t announced = Graphemes::announcedLength(bytes[0]);
    std::size_t length = 1;
    while (length < announced && length < bytes.size() &&
           Graphemes::continuesCharacter(bytes[length])) {
        ++length;
    }
    if (length < announced && length == bytes.size() && moreMayFollow) {
        return incomplete();
    }
    // A broken character is still one key press: its bytes go together.
    return character(length);
}

// The numbers of a sequence's parameters ("1;5" gives 1 and 5); missing ones are 0.
std::array<int, 2> parameters(std::string_view text) {
    std::array<int, 2> numbers{0, 0};
    std::size_t index = 0;
    for (const char c : text) {
        if (c == ';') {
            if (++index == numbers.size()) {
                break;
            }
        } else if (c >= '0' && c <= '9' && numbers[index] < 1000) {
            numbers[index] = numbers[index] * 10 + (c - '0');
        }
    }
    return numbers;
}

Key named(char final, std::string_view parameterText, std::size_t length) {
    const auto [first, modifier] = parameters(parameterText);
    Key key{Name::Other, modifier > 1 ? static_cast<unsigned>(modifier - 1) : 0U, length};
    if (final == '~') {
        for (const auto& tilde : kTildeKeys) {
            if (tilde.code == first) {
                key.name = tilde.name;
            }
        }
        return key;
    }
    for (const auto& letter : kLetterKeys) {
        if (letter.letter == final) {
            key.name = letter.name;
        }
    }
    return key;
}

// A sequence with a private parameter ("ESC [ ?") is no key: a terminal's report, whose
// device attributes end in 'c'.
Key privateSequence(char final, std::size_t length) {
    return Key{final == 'c' ? Name::Report : Name::Other, 0, length};
}

// `start` is where the parameters begin (after ESC [ or ESC O). Parameters and
// intermediates run until a final byte (0x40 to 0x7E) ends the sequence.
Key decodeSequence(std::string_view bytes, std::size_t start, bool moreMayFollow) {
    const bool report = bytes[1] == '[' && bytes.size() > start && bytes[start] == '?';
    const std::size_t longest = report ? KeyDecoder::kLongestReport : kLongestSequence;
    for (std::size_t at = start; at < bytes.size(); ++at) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (byte >= 0x40 && byte <= 0x7E) {
            const char final = static_cast<char>(byte);
            return report ? privateSequence(final, at + 1)
                          : named(final, bytes.substr(start, at - start), at + 1);
        }
        if (byte < 0x20 || byte > 0x3F || at + 1 >= longest) {
            // Not a sequence after all: it ends before this byte.
            return Key{Name::Other, 0, byte < 0x20 || byte > 0x3F ? at : at + 1};
        }
    }
    if (moreMayFollow && bytes.size() < longest) {
        return incomplete();
    }
    return Key{Name::Other, 0, bytes.size()};
}

// After ESC ]: a terminal's report, an operating system command ("ESC ] 11 ; rgb:... ")
// that ends with BEL or ST (ESC \). Its number and ';' come first; without them the
// bytes are Alt and the key after it.
std::optional<Key> decodeReport(std::string_view bytes, bool moreMayFollow) {
    std::size_t at = 2;
    while (at < bytes.size() && at < KeyDecoder::kLongestReport && bytes[at] >= '0' &&
           bytes[at] <= '9') {
        ++at;
    }
    if (at == bytes.size()) {
        return moreMayFollow ? std::optional(incomplete()) : std::nullopt;
    }
    if (at == 2 || at == KeyDecoder::kLongestReport || bytes[at] != ';') {
        return std::nullopt;
    }
    for (++at; at < bytes.size(); ++at) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (byte == kBell) {
            return Key{Name::Report, 0, at + 1};
        }
        if (byte == kEscape && at + 1 < bytes.size()) {
            const bool terminated = bytes[at + 1] == '\\' && at + 2 <= KeyDecoder::kLongestReport;
            return Key{terminated ? Name::Report : Name::Other, 0, terminated ? at + 2 : at};
        }
        if ((byte < 0x20 && byte != kEscape) || byte == 0x7F) {
            // Not a report after all: it ends before this byte.
            return Key{Name::Other, 0, at};
        }
        if (at + 1 >= KeyDecoder::kLongestReport) {
            return Key{Name::Other, 0, at + 1};
        }
    }
    if (moreMayFollow) {
        return incomplete();
    }
    return Key{Name::Other, 0, bytes.size()};
}

Key withAlt(std::string_view bytes, bool moreMayFollow);

Key decodeEscape(std::string_view bytes, bool moreMayFollow) {
    if (bytes.size() == 1) {
        return moreMayFollow ? incomplete() : Key{Name::Escape, 0, 1};
    }
    const char second = bytes[1];
    // The Linux console's F1 to F5: ESC [ [ A to ESC [ [ E.
    if (second == '[' && bytes.size() >= 3 && bytes[2] == '[') {
        if (bytes.size() == 3) {
            return moreMayFollow ? incomplete() : Key{Name::Other, 0, 3};
        }
        const char letter = bytes[3];
        const bool fKey = letter >= 'A' && letter <= 'E';
        return Key{fKey ? Name::Function : Name::Other, 0, 4};
    }
    if (second == '[' || second == 'O') {
        return decodeSequence(bytes, 2, moreMayFollow);
    }
    if (second == ']') {
        if (const auto report = decodeReport(bytes, moreMayFollow)) {
            return *report;
        }
    }
    return withAlt(bytes, moreMayFollow);
}

// Escape before another key: that key with Alt (how most terminals send Alt). The key
// is no Alt key itself: three Escapes in a row are no key any terminal sends, so the
// first stands alone, and a run of Escapes, however long, goes one key at a time.
Key withAlt(std::string_view bytes, bool moreMayFollow) {
    if (bytes[1] == kEscape) {
        if (bytes.size() == 2) {
            return moreMayFollow ? incomplete() : Key{Name::Escape, KeyDecoder::Alt, 2};
        }
        if (bytes[2] == kEscape) {
            return Key{Name::Escape, 0, 1};
        }
    }
    Key inner = bytes[1] == kEscape && bytes[2] != '[' && bytes[2] != 'O'
                    ? Key{Name::Escape, 0, 1}
                    : KeyDecoder::decode(bytes.substr(1), moreMayFollow);
    if (inner.length == 0) {
        return inner;
    }
    inner.modifiers |= KeyDecoder::Alt;
    inner.length += 1;
    return inner;
}

} // namespace

KeyDecoder::Key KeyDecoder::decode(std::string_view bytes, bool moreMayFollow) {
    if (bytes.empty()) {
        return incomplete();
    }
    if (bytes[0] == kEscape) {
        return decodeEscape(bytes, moreMayFollow);
    }
    return decodeCharacter(bytes, moreMayFollow);
}
