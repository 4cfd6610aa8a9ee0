// The page's own words (the game has ended, a replay was refused) are broken between
// words at the terminal's width by the game's own wrap.

#include <cstring>

#include <emscripten.h>

#include "console/word_wrap.h"

// The text as the terminal is to show it from the start of a line `width` columns wide.
// The caller frees the text.
extern "C" EMSCRIPTEN_KEEPALIVE char* angelseal_wrap_page_text(const char* text, int width) {
    return ::strdup(WordWrap::wrapped(text, width).c_str());
}
