#include "core/visible_text.h"

#include <algorithm>

namespace {

void appendCaret(std::string& shown, unsigned char control) {
    shown += '^';
    shown += control == 0x7F ? '?' : static_cast<char>(control + '@');
}

} // namespace

std::string visibleText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    appendVisibleText(shown, text);
    return shown;
}

void appendVisibleText(std::string& shown, std::string_view text) {
    const bool plain = std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F || byte == 0xC2;
    });
    if (plain) {
        shown.append(text);
        return;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            appendCaret(shown, c);
        } else if (c == 0xC2 && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            // U+0080 to U+009F: the 8-bit forms of ESC [ and friends.
            shown += "M-";
            appendCaret(shown, static_cast<unsigned char>(text[++i]) - 0x80);
        } else {
            shown += static_cast<char>(c);
        }
    }
}
