#pragma once

// Checks on what the game shows, written apart from the game's own UTF-8 decoding, so
// that a fault there cannot hide itself.

#include <cstddef>
#include <string>
#include <string_view>

// True when text is well-formed UTF-8 (Unicode's table 3-7: no overlong forms, no
// surrogates, nothing past U+10FFFF, no character cut short).
inline bool isValidUtf8(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t length = 1;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead < 0x80) {
            ++at;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (at + length > text.size()) {
            return false;
        }
        for (std::size_t next = 1; next < length; ++next) {
            const auto byte = static_cast<unsigned char>(text[at + next]);
            if (byte < (next == 1 ? low : 0x80) || byte > (next == 1 ? high : 0xBF)) {
                return false;
            }
        }
        at += length;
    }
    return true;
}

// Where the first control character of valid UTF-8 text is (C0, DEL, or C1 as U+0080 to
// U+009F), or npos. With `ownControls`, the game's own are passed over: its control
// sequences (ESC [ up to a final byte), and line ends, returns and backspaces.
inline std::size_t firstControl(std::string_view text, bool ownControls = false) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (ownControls && byte == 0x1B && at + 1 < text.size() && text[at + 1] == '[') {
            at += 2;
            while (at < text.size() && (text[at] < '@' || text[at] > '~')) {
                ++at;
            }
            continue;
        }
        if (ownControls && (byte == '\n' || byte == '\r' || byte == '\b')) {
            continue;
        }
        const bool c1 = byte == 0xC2 && at + 1 < text.size() &&
                        static_cast<unsigned char>(text[at + 1]) <= 0x9F;
        if (byte < 0x20 || byte == 0x7F || c1) {
            return at;
        }
    }
    return std::string_view::npos;
}
