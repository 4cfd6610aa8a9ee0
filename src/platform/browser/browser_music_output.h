#pragma once

#include <string>

#include "music/music_output.h"

// Music through the page's audio: each tune is a compressed copy of the game's wave
// file beside the page, looped by the browser. A tune the browser refuses to start
// before the player's first key starts at that key, unless it was halted meanwhile.
class BrowserMusicOutput final : public MusicOutput {
public:
    bool startLoop(const std::string& fileName) override;
    void halt() override;
};
