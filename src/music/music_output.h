#pragma once

#include <string>

// The sound output under a music player: it starts one file looping or falls
// silent. It keeps no account of what plays; the player above it does.
class MusicOutput {
public:
    virtual ~MusicOutput() = default;
    // Starts the file looping until halted; false when it cannot be played.
    virtual bool startLoop(const std::string& fileName) = 0;
    virtual void halt() = 0;
};
