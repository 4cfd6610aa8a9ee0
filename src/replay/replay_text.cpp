/*
 * Turns bytes into one line of replay text and back, and sums a save for its check. unescape
 * accepts only what escape could have written: a raw control byte, a lone backslash at the end, or
 * an unknown or short escape makes it give none.
 */
#include "replay/replay_text.h"

#include "core/hex_digit.h"

namespace replay_text {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

bool needsHexEscape(unsigned char byte) {
    return byte < 0x20 || byte == 0x7f;
}

} // namespace

std::string escape(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        const auto byte = static_cast<unsigned char>(bytes[index]);
        const bool last = index + 1 == bytes.size();
        if (byte == '\n') {
            text += "\\n";
        } else if (byte == '\\') {
            text += "\\\\";
        } else if (needsHexEscape(byte) || (byte == ' ' && last)) {
            text += "\\x";
            text += kHexDigits[byte >> 4];
            text += kHexDigits[byte & 0xf];
        } else {
            text += static_cast<char>(byte);
        }
    }
    return text;
}

std::optional<std::string> unescape(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char character = text[index];
        // escape never leaves a control byte bare, so one here means the line is damaged.
        if (needsHexEscape(static_cast<unsigned char>(character))) {
            return std::nullopt;
        }
        if (character != '\\') {
            bytes += character;
            continue;
        }
        if (index + 1 >= text.size()) {
            return std::nullopt;
        }
        const char kind = text[++index];
        if (kind == 'n') {
            bytes += '\n';
        } else if (kind == '\\') {
            bytes += '\\';
        } else if (kind == 'x' && index + 2 < text.size() && hexDigitValue(text[index + 1]) >= 0 &&
                   hexDigitValue(text[index + 2]) >= 0) {
            bytes += static_cast<char>(hexDigitValue(text[index + 1]) * 16 +
                                       hexDigitValue(text[index + 2]));
            index += 2;
        } else {
            return std::nullopt;
        }
    }
    return bytes;
}

std::uint32_t checksum(std::string_view bytes) {
    std::uint32_t hash = 2166136261U;
    for (const char byte : bytes) {
        hash ^= static_cast<unsigned char>(byte);
        // The arithmetic is unsigned, so the product wraps modulo 2^32 rather than overflowing.
        hash *= 16777619U;
    }
    return hash;
}

} // namespace replay_text
