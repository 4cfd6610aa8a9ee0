#include "console/graphemes.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <utf8proc.h>

namespace {

const utf8proc_uint8_t* bytesOf(std::string_view text) {
    return reinterpret_cast<const utf8proc_uint8_t*>(text.data());
}

// Blanks, format characters, marks without a base and default-ignorable characters
// take no place a player can see. Other controls are shown (as ^A and the like).
bool showsNothing(utf8proc_int32_t code) {
    switch (utf8proc_category(code)) {
    case UTF8PROC_CATEGORY_ZS:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP:
    case UTF8PROC_CATEGORY_CF:
    case UTF8PROC_CATEGORY_MN:
    case UTF8PROC_CATEGORY_ME:
        return true;
    case UTF8PROC_CATEGORY_CC:
        return code == '\t' || code == '\v' || code == '\f' || code == '\r' || code == 0x85;
    default:
        return utf8proc_get_property(code)->ignorable;
    }
}

} // namespace

bool Graphemes::showNothing(std::string_view text) {
    while (!text.empty()) {
        utf8proc_int32_t code = 0;
        const utf8proc_ssize_t length =
            utf8proc_iterate(bytesOf(text), static_cast<utf8proc_ssize_t>(text.size()), &code);
        // A byte that is no UTF-8 shows as a mark of its own.
        if (length <= 0 || !showsNothing(code)) {
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(length));
    }
    return true;
}

std::string Graphemes::composed(std::string_view text) {
    utf8proc_uint8_t* mapped = nullptr;
    const utf8proc_ssize_t length =
        utf8proc_map(bytesOf(text), static_cast<utf8proc_ssize_t>(text.size()), &mapped,
                     static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    // utf8proc hands over a buffer of the C library's.
    const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(mapped, &std::free);
    if (length < 0) {
        return std::string(text);
    }
    return std::string(reinterpret_cast<const char*>(mapped), static_cast<std::size_t>(length));
}

Graphemes::CodePoint Graphemes::first(std::string_view text) {
    // Most of the game's text is ASCII, one cell a byte and none for a control.
    if (!text.empty() && static_cast<unsigned char>(text.front()) < 0x80) {
        return {1, plain(text.front()) ? 1 : 0};
    }
    utf8proc_int32_t code = 0;
    const utf8proc_ssize_t length =
        utf8proc_iterate(bytesOf(text), static_cast<utf8proc_ssize_t>(text.size()), &code);
    if (length <= 0) {
        return {1, 1};
    }
    return {static_cast<std::size_t>(length), std::max(utf8proc_charwidth(code), 0)};
}

std::vector<std::size_t> Graphemes::ends(std::string_view text) {
    std::vector<std::size_t> found;
    utf8proc_int32_t state = 0;
    utf8proc_int32_t previous = -1;
    std::size_t at = 0;
    while (at < text.size()) {
        // Two plain ASCII characters in a row are always apart, and after one the break
        // state is the same whatever came before it: a run of them needs no tables.
        // Whether what follows the run's last byte joins it (a combining mark) is for
        // the tables to tell, as is whether its first joins what came before.
        if (at > 0 && plain(text[at]) && previous >= ' ' && previous < 0x7f) {
            found.push_back(at);
            previous = static_cast<unsigned char>(text[at]);
            ++at;
            continue;
        }
        utf8proc_int32_t code = 0;
        const utf8proc_ssize_t length = utf8proc_iterate(
            bytesOf(text.substr(at)), static_cast<utf8proc_ssize_t>(text.size() - at), &code);
        const std::size_t taken = length > 0 ? static_cast<std::size_t>(length) : 1;
        // A byte that is no UTF-8 stands alone, and so does what follows it.
        const bool valid = length > 0;
        if (at > 0 &&
            (previous < 0 || !valid || utf8proc_grapheme_break_stateful(previous, code, &state))) {
            found.push_back(at);
        }
        previous = valid ? code : -1;
        if (!valid) {
            state = 0;
        }
        at += taken;
    }
    if (!text.empty()) {
        found.push_back(text.size());
    }
    return found;
}

std::size_t Graphemes::codePoints(std::string_view text) {
    std::size_t count = 0;
    while (!text.empty()) {
        text.remove_prefix(first(text).length);
        ++count;
    }
    return count;
}

std::size_t Graphemes::announcedLength(char lead) {
    const auto byte = static_cast<unsigned char>(lead);
    if (byte >= 0xC2 && byte <= 0xDF) {
        return 2;
    }
    if (byte >= 0xE0 && byte <= 0xEF) {
        return 3;
    }
    if (byte >= 0xF0 && byte <= 0xF4) {
        return 4;
    }
    return 1;
}

bool Graphemes::continuesCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

Graphemes::Place Graphemes::placeAfter(std::string_view text, Place from, int width) {
    Place place = from;
    while (!text.empty()) {
        const CodePoint point = first(text);
        if (width > 0 && point.cells > 0 && place.column + point.cells > width) {
            ++place.row;
            place.column = 0;
        }
        place.column += point.cells;
        text.remove_prefix(point.length);
    }
    return place;
}
