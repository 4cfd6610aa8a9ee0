#include "core/visible_text.h"

#include <algorithm>

#include <utf8proc.h>

namespace {

constexpr std::string_view kReplacementCharacter = "\xef\xbf\xbd";

void appendCaret(std::string& shown, unsigned char control) {
    shown += '^';
    shown += control == 0x7F ? '?' : static_cast<char>(control + '@');
}

bool isC0Control(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F;
}

bool isPrintableAscii(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return !isC0Control(byte) && byte < 0x80;
}

// The bytes of the UTF-8 character at the start of `text`, with its code point, or 0
// when they are no UTF-8 (utf8proc refuses overlong and surrogate forms, code points
// past U+10FFFF and characters cut short).
std::size_t characterAt(std::string_view text, utf8proc_int32_t& code) {
    const utf8proc_ssize_t length =
        utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                         static_cast<utf8proc_ssize_t>(text.size()), &code);
    return length > 0 ? static_cast<std::size_t>(length) : 0;
}

void appendShown(std::string& shown, std::string_view text, bool controlsPass) {
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            if (isC0Control(byte) && !controlsPass) {
                appendCaret(shown, byte);
            } else {
                shown += static_cast<char>(byte);
            }
            ++at;
            continue;
        }
        utf8proc_int32_t code = 0;
        const std::size_t length = characterAt(text.substr(at), code);
        if (length == 0) {
            shown += kReplacementCharacter;
            ++at;
            continue;
        }
        if (code <= 0x9F) {
            // U+0080 to U+009F: the 8-bit forms of ESC [ and friends.
            shown += "M-";
            appendCaret(shown, static_cast<unsigned char>(code - 0x80));
        } else {
            shown.append(text.substr(at, length));
        }
        at += length;
    }
}

} // namespace

std::string visibleText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    appendVisibleText(shown, text);
    return shown;
}

void appendVisibleText(std::string& shown, std::string_view text) {
    if (std::all_of(text.begin(), text.end(), isPrintableAscii)) {
        shown.append(text);
        return;
    }
    appendShown(shown, text, false);
}

void appendValidText(std::string& shown, std::string_view text) {
    if (std::all_of(text.begin(), text.end(), [](char c) { return c >= 0; })) {
        shown.append(text);
        return;
    }
    appendShown(shown, text, true);
}

std::size_t unfinishedCharacter(std::string_view text) {
    for (std::size_t tail = 1; tail <= std::min<std::size_t>(3, text.size()); ++tail) {
        const std::string_view start = text.substr(text.size() - tail);
        const auto lead = static_cast<unsigned char>(start.front());
        if ((lead & 0xC0) == 0x80) {
            continue;
        }
        if (lead < 0xC2) {
            return 0;
        }
        // A start some character may still grow from: the bytes that may follow a lead
        // run from 0x80 to 0xBF, less a span at one end (after E0, ED, F0 and F4), so
        // one of the two ends completes it when anything does.
        const std::size_t announced = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if (tail >= announced) {
            return 0;
        }
        for (const char filler : {'\x80', '\xBF'}) {
            std::string completed(start);
            completed.append(announced - tail, filler);
            utf8proc_int32_t code = 0;
            if (characterAt(completed, code) == announced) {
                return tail;
            }
        }
        return 0;
    }
    return 0;
}
