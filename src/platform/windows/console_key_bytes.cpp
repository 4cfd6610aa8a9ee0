#include "platform/windows/console_key_bytes.h"

#include <cstddef>
#include <string_view>

namespace {

constexpr wchar_t kControlZ = 0x1a;
constexpr char kControlD = '\x04';

bool isHighSurrogate(wchar_t unit) {
    return unit >= 0xd800 && unit <= 0xdbff;
}

bool isLowSurrogate(wchar_t unit) {
    return unit >= 0xdc00 && unit <= 0xdfff;
}

// The UTF-8 of one character, given as its one or two UTF-16 units.
std::string utf8(std::wstring_view units) {
    std::string bytes(8, '\0');
    const int length =
        ::WideCharToMultiByte(CP_UTF8, 0, units.data(), static_cast<int>(units.size()),
                              bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr);
    bytes.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return bytes;
}

// The modifier parameter terminals add to a cursor key's sequence (1 + Shift 1, Alt 2,
// Ctrl 4); 1 means none.
unsigned modifierParameter(DWORD state) {
    unsigned parameter = 1;
    if ((state & SHIFT_PRESSED) != 0) {
        parameter += 1;
    }
    if ((state & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) != 0) {
        parameter += 2;
    }
    if ((state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0) {
        parameter += 4;
    }
    return parameter;
}

// A cursor key: ESC [ final, or ESC [ 1 ; modifiers final.
std::string cursorKey(char final, DWORD state) {
    const unsigned parameter = modifierParameter(state);
    if (parameter == 1) {
        return std::string("\x1b[") + final;
    }
    return "\x1b[1;" + std::to_string(parameter) + final;
}

// The sequence of a key that is no character, or empty for one the game has no use for.
std::string namedKey(WORD virtualKey, DWORD state) {
    switch (virtualKey) {
    case VK_UP:
        return cursorKey('A', state);
    case VK_DOWN:
        return cursorKey('B', state);
    case VK_RIGHT:
        return cursorKey('C', state);
    case VK_LEFT:
        return cursorKey('D', state);
    case VK_HOME:
        return cursorKey('H', state);
    case VK_END:
        return cursorKey('F', state);
    case VK_DELETE:
        return "\x1b[3~";
    case VK_BACK:
        return "\x7f";
    case VK_RETURN:
        return "\r";
    default:
        return "";
    }
}

// Alt and a letter, as a terminal sends it (ESC first); AltGr, which the console reports
// as Ctrl and the right Alt together, types characters of its own.
bool altAlone(DWORD state) {
    return (state & LEFT_ALT_PRESSED) != 0 &&
           (state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) == 0;
}

} // namespace

std::string ConsoleKeyBytes::take(const KEY_EVENT_RECORD& key) {
    const wchar_t unit = key.uChar.UnicodeChar;
    // A character typed as Alt and its number on the keypad comes as Alt is let go.
    const bool composed = key.bKeyDown == FALSE && key.wVirtualKeyCode == VK_MENU && unit != 0;
    if (key.bKeyDown == FALSE && !composed) {
        return "";
    }
    std::string once = namedKey(key.wVirtualKeyCode, key.dwControlKeyState);
    if (once.empty() && unit != 0) {
        const std::string typed = character(unit);
        const bool escaped = !typed.empty() && !composed && altAlone(key.dwControlKeyState);
        once = escaped ? std::string(1, '\x1b') + typed : typed;
    }
    // A key held down comes as one event with its count.
    const std::size_t times = key.wRepeatCount > 1 ? key.wRepeatCount : 1;
    std::string bytes;
    for (std::size_t time = 0; time < times; ++time) {
        bytes += once;
    }
    return bytes;
}

std::string ConsoleKeyBytes::character(wchar_t unit) {
    if (isHighSurrogate(unit)) {
        highSurrogate = unit;
        return "";
    }
    if (isLowSurrogate(unit)) {
        const wchar_t high = highSurrogate;
        highSurrogate = 0;
        if (high == 0) {
            return "";
        }
        const wchar_t pair[] = {high, unit};
        return utf8(std::wstring_view(pair, 2));
    }
    highSurrogate = 0;
    if (unit == kControlZ) {
        return std::string(1, kControlD);
    }
    return utf8(std::wstring_view(&unit, 1));
}
