/*
 * Forwards start and halt to the page's audio, turning the page's start result into 1 or 0 for
 * C++.
 */
#include "platform/browser/browser_music_output.h"

#include <emscripten.h>

// clang-format off
EM_JS(int, angelseal_music_start, (const char* fileName),
      { return Module.angelsealPage.startMusic(UTF8ToString(fileName)) ? 1 : 0; });

EM_JS(void, angelseal_music_halt, (), { Module.angelsealPage.haltMusic(); });
// clang-format on

bool BrowserMusicOutput::startLoop(const std::string& fileName) {
    // Any nonzero result means the page started the tune.
    return angelseal_music_start(fileName.c_str()) != 0;
}

void BrowserMusicOutput::halt() {
    angelseal_music_halt();
}
