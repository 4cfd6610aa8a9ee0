// The page's upload button: a save file is taken only when the game itself can load it.

#include <cstring>

#include <emscripten.h>

#include "save/save_file.h"

// Loads the file at the path as the game would; returns the game's own message when
// it cannot be used, empty when it can. The caller frees the text.
extern "C" EMSCRIPTEN_KEEPALIVE char* angelseal_check_save(const char* path) {
    return ::strdup(SaveFile(path).load().error.c_str());
}
