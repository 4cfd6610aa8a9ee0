// The console's key events as a terminal's bytes, as the key decoder and the line
// editor take them.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "platform/windows/console_key_bytes.h"

namespace {

// Builds a key-down record with a repeat count of one; value-initialising it first leaves the scan
// code and every field not set here at zero.
KEY_EVENT_RECORD keyDown(WORD virtualKey, wchar_t character, DWORD state = 0) {
    KEY_EVENT_RECORD key{};
    key.bKeyDown = TRUE;
    key.wRepeatCount = 1;
    key.wVirtualKeyCode = virtualKey;
    key.uChar.UnicodeChar = character;
    key.dwControlKeyState = state;
    return key;
}

// The same record as keyDown with bKeyDown cleared, so a case can show which releases bring bytes:
// a letter's release adds nothing, while an Alt release that carries a character does.
KEY_EVENT_RECORD keyUp(WORD virtualKey, wchar_t character, DWORD state = 0) {
    KEY_EVENT_RECORD key = keyDown(virtualKey, character, state);
    key.bKeyDown = FALSE;
    return key;
}

// Takes the record by value and changes only its repeat count, so a key held for three repeats is
// expected to give its bytes three times.
KEY_EVENT_RECORD held(KEY_EVENT_RECORD key, WORD times) {
    key.wRepeatCount = times;
    return key;
}

struct KeyCase {
    const char* what;
    std::vector<KEY_EVENT_RECORD> events;
    std::string bytes;
};

// Lets googletest print a failing case by its name rather than by its raw records and bytes.
void PrintTo(const KeyCase& keyCase, std::ostream* out) {
    *out << keyCase.what;
}

// Each case is fed to one fresh decoder in order; the surrogate cases show that a high surrogate
// is kept between take calls until its low half comes, and Ctrl-Z gives the same byte as Ctrl-D.
const KeyCase kKeys[] = {
    {"letterPressedAndLetGo", {keyDown('A', L'a'), keyUp('A', L'a')}, "a"},
    {"shiftAloneIsNothing",
     {keyDown(VK_SHIFT, 0, SHIFT_PRESSED), keyDown('A', L'A', SHIFT_PRESSED)},
     "A"},
    {"latinAndCjk", {keyDown(0, L'\u00eb'), keyDown(0, L'\u65e5')}, "\xc3\xab\xe6\x97\xa5"},
    {"surrogatePairIsOneEmoji", {keyDown(0, L'\xd83d'), keyDown(0, L'\xde00')}, "\xf0\x9f\x98\x80"},
    {"loneLowSurrogateIsDropped", {keyDown(0, L'\xde00'), keyDown('B', L'b')}, "b"},
    {"arrows",
     {keyDown(VK_UP, 0, ENHANCED_KEY), keyDown(VK_DOWN, 0, ENHANCED_KEY),
      keyDown(VK_RIGHT, 0, ENHANCED_KEY), keyDown(VK_LEFT, 0, ENHANCED_KEY)},
     "\x1b[A\x1b[B\x1b[C\x1b[D"},
    {"homeEndDelete",
     {keyDown(VK_HOME, 0, ENHANCED_KEY), keyDown(VK_END, 0, ENHANCED_KEY),
      keyDown(VK_DELETE, 0, ENHANCED_KEY)},
     "\x1b[H\x1b[F\x1b[3~"},
    {"ctrlLeftCarriesItsModifier",
     {keyDown(VK_LEFT, 0, ENHANCED_KEY | LEFT_CTRL_PRESSED)},
     "\x1b[1;5D"},
    {"backspaceEnterEscape",
     {keyDown(VK_BACK, L'\b'), keyDown(VK_RETURN, L'\r'), keyDown(VK_ESCAPE, L'\x1b')},
     "\x7f\r\x1b"},
    {"ctrlDAndCtrlZEndTheInput",
     {keyDown('D', L'\x04', LEFT_CTRL_PRESSED), keyDown('Z', L'\x1a', LEFT_CTRL_PRESSED)},
     "\x04\x04"},
    {"keysWithoutBytes", {keyDown(VK_F1, 0), keyDown(VK_INSERT, 0, ENHANCED_KEY)}, ""},
    {"altAndALetterAsATerminalSendsIt", {keyDown('X', L'x', LEFT_ALT_PRESSED)}, "\x1bx"},
    {"altGrTypesItsCharacter", {keyDown('Q', L'@', RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED)}, "@"},
    {"altAndTheKeypadComposeOnRelease", {keyUp(VK_MENU, L'\u00e9')}, "\xc3\xa9"},
    {"aKeyHeldDown",
     {held(keyDown('A', L'a'), 3), held(keyDown(VK_BACK, L'\b'), 2)},
     "aaa\x7f\x7f"},
};

class ConsoleKeyBytesCase : public testing::TestWithParam<KeyCase> {};

TEST_P(ConsoleKeyBytesCase, AreTheBytesATerminalSends) {
    // A new decoder for each case, so nothing one case left pending, such as a high surrogate,
    // reaches the next.
    ConsoleKeyBytes keyBytes;
    std::string bytes;
    for (const KEY_EVENT_RECORD& event : GetParam().events) {
        bytes += keyBytes.take(event);
    }
    EXPECT_EQ(bytes, GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Keys, ConsoleKeyBytesCase, testing::ValuesIn(kKeys),
                         [](const testing::TestParamInfo<KeyCase>& info) {
                             // Test names come from each case's what, so those must stay unique
                             // and made of letters, digits and underscores only.
                             return std::string(info.param.what);
                         });

} // namespace
