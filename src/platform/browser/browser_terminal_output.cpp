/*
 * Buffers the game's terminal text in a fixed array and sends it to the page on sync, keeping a
 * copy of all text shown so the screen can be repainted. A line end can be held back; it goes out
 * only before the next buffered text or control escape. Control escapes follow any pending text
 * but stay out of the repaint copy. Once memory runs out, further text is dropped while escapes
 * still go out.
 */
#include "platform/browser/browser_terminal_output.h"

#include <cstddef>
#include <new>
#include <string>

#include <emscripten.h>

// clang-format off
EM_JS(void, angelseal_write_text, (const char* bytes, int length),
      { Module.angelsealPage.writeText(HEAPU8.slice(bytes, bytes + length)); });

EM_JS(void, angelseal_write_control, (const char* bytes, int length),
      { Module.angelsealPage.writeControl(HEAPU8.slice(bytes, bytes + length)); });
// clang-format on

BrowserTerminalOutput::BrowserTerminalOutput() {
    // The whole array is the put area, so overflow fires only when it fills.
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
    write(typed);
}

void BrowserTerminalOutput::paintAgain(std::string_view clear) {
    sync();
    const std::string escape(clear);
    angelseal_write_control(escape.data(), static_cast<int>(escape.size()));
    // The repaint sends only the remembered text: colour escapes are not replayed, and a held line
    // end stays held.
    const std::string& text = screen.text();
    angelseal_write_text(text.data(), static_cast<int>(text.size()));
}

// Text the player sees, remembered for a repaint.
void BrowserTerminalOutput::write(std::string_view text) {
    if (memoryRanOut) {
        return;
    }
    screen.append(text);
    angelseal_write_text(text.data(), static_cast<int>(text.size()));
}

void BrowserTerminalOutput::holdLineEnd() {
    sync();
    lineEndHeld = true;
}

void BrowserTerminalOutput::showHeldLineEnd() {
    if (lineEndHeld) {
        lineEndHeld = false;
        write("\n");
    }
}

BrowserTerminalOutput::int_type BrowserTerminalOutput::overflow(int_type character) {
    // Syncing empties the array first, so the character below always has room.
    sync();
    if (!traits_type::eq_int_type(character, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(character);
        pbump(1);
    }
    return traits_type::not_eof(character);
}

int BrowserTerminalOutput::sync() {
    const auto length = static_cast<int>(pptr() - pbase());
    try {
        if (length > 0) {
            showHeldLineEnd();
            write(std::string_view(pbase(), static_cast<std::size_t>(length)));
        }
    } catch (const std::bad_alloc&) {
        // The stream would swallow it and only go bad, without a word of why.
        memoryRanOut = true;
    }
    // The reset happens even after a failure, so the buffered bytes are discarded rather than sent
    // again.
    setp(buffer.data(), buffer.data() + buffer.size());
    return 0;
}
