#include "platform/windows/console_text.h"

#include <utf8proc.h>

#include <algorithm>

namespace {

// Where the text's last character starts when some of its bytes are still to come; the
// text's size when it ends on a whole character (or on bytes no character starts with,
// which wait for nothing).
std::size_t unfinishedCharacterStart(std::string_view text) {
    constexpr std::size_t kLongestCharacter = 4;
    const std::size_t earliest = text.size() - std::min(text.size(), kLongestCharacter - 1);
    for (std::size_t start = text.size(); start > earliest; --start) {
        const auto byte = static_cast<unsigned char>(text[start - 1]);
        const int length = utf8proc_utf8class[byte];
        if (length == 0) {
            continue; // a continuation byte: the character starts further back
        }
        const bool unfinished = static_cast<std::size_t>(length) > text.size() - (start - 1);
        return unfinished ? start - 1 : text.size();
    }
    return text.size();
}

void appendUnits(std::wstring& units, utf8proc_int32_t point) {
    constexpr utf8proc_int32_t kFirstBeyondThePlane = 0x10000;
    if (point < kFirstBeyondThePlane) {
        units += static_cast<wchar_t>(point);
        return;
    }
    const utf8proc_int32_t offset = point - kFirstBeyondThePlane;
    units += static_cast<wchar_t>(0xD800 + (offset >> 10));
    units += static_cast<wchar_t>(0xDC00 + (offset & 0x3FF));
}

// Every byte that starts no character shows as one replacement character, and what
// follows it as it is, on every version of Windows alike.
std::wstring unitsOf(std::string_view text) {
    constexpr utf8proc_int32_t kReplacementCharacter = 0xFFFD;
    std::wstring units;
    units.reserve(text.size());
    const auto* at = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    auto left = static_cast<utf8proc_ssize_t>(text.size());
    while (left > 0) {
        utf8proc_int32_t point = 0;
        utf8proc_ssize_t length = utf8proc_iterate(at, left, &point);
        if (length <= 0) {
            point = kReplacementCharacter;
            length = 1;
        }
        appendUnits(units, point);
        at += length;
        left -= length;
    }
    return units;
}

} // namespace

ConsoleText ConsoleText::of(HANDLE window) {
    return ConsoleText([window](std::wstring_view units) {
        while (!units.empty()) {
            DWORD written = 0;
            if (::WriteConsoleW(window, units.data(), static_cast<DWORD>(units.size()), &written,
                                nullptr) == 0 ||
                written == 0) {
                return;
            }
            units.remove_prefix(std::min<std::size_t>(written, units.size()));
        }
    });
}

void ConsoleText::write(std::string_view text) {
    if (text.empty()) {
        return;
    }
    std::string whole = std::move(held);
    whole.append(text);
    const std::size_t end = unfinishedCharacterStart(whole);
    held = whole.substr(end);
    whole.resize(end);
    if (!whole.empty()) {
        writeUnits(unitsOf(whole));
    }
}
