/*
 * Passes every byte the game writes straight to the page's transcript, with no buffer of its own:
 * one page call per character or per block.
 */
#include "platform/browser/browser_game_text.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, angelseal_game_text, (const char* bytes, int length),
      { Module.angelsealPage.gameText(HEAPU8.slice(bytes, bytes + length)); });
// clang-format on

BrowserGameText::int_type BrowserGameText::overflow(int_type character) {
    if (!traits_type::eq_int_type(character, traits_type::eof())) {
        const char text = traits_type::to_char_type(character);
        angelseal_game_text(&text, 1);
    }
    // Returns not_eof, so even an eof argument reports success rather than failure.
    return traits_type::not_eof(character);
}

std::streamsize BrowserGameText::xsputn(const char* text, std::streamsize count) {
    angelseal_game_text(text, static_cast<int>(count));
    return count;
}
