#include "platform/browser/browser_terminal_output.h"

#include <string>

#include <emscripten.h>

// clang-format off
EM_JS(void, angelseal_write_text, (const char* bytes, int length),
      { Module.angelsealPage.writeText(HEAPU8.slice(bytes, bytes + length)); });

EM_JS(void, angelseal_write_control, (const char* bytes, int length),
      { Module.angelsealPage.writeControl(HEAPU8.slice(bytes, bytes + length)); });
// clang-format on

BrowserTerminalOutput::BrowserTerminalOutput() {
    setp(buffer.data(), buffer.data() + buffer.size());
}

void BrowserTerminalOutput::sendControl(std::string_view escape) {
    sync();
    showHeldLineEnd();
    const std::string text(escape);
    angelseal_write_control(text.data(), static_cast<int>(text.size()));
}

void BrowserTerminalOutput::echo(std::string_view typed) {
    sync();
    const std::string text(typed);
    angelseal_write_text(text.data(), static_cast<int>(text.size()));
}

void BrowserTerminalOutput::holdLineEnd() {
    sync();
    lineEndHeld = true;
}

void BrowserTerminalOutput::showHeldLineEnd() {
    if (lineEndHeld) {
        lineEndHeld = false;
        angelseal_write_text("\n", 1);
    }
}

BrowserTerminalOutput::int_type BrowserTerminalOutput::overflow(int_type character) {
    sync();
    if (!traits_type::eq_int_type(character, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(character);
        pbump(1);
    }
    return traits_type::not_eof(character);
}

int BrowserTerminalOutput::sync() {
    const auto length = static_cast<int>(pptr() - pbase());
    if (length > 0) {
        showHeldLineEnd();
        angelseal_write_text(pbase(), length);
    }
    setp(buffer.data(), buffer.data() + buffer.size());
    return 0;
}
