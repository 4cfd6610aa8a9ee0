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

std::wstring unitsOf(std::string_view text) {
    const int length = static_cast<int>(text.size());
    const int units = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), units);
    return wide;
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
