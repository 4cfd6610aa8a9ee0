#pragma once

#include <memory>

#include "console/console.h"
#include "console/music_player.h"

// The real console of the platform the game was built for (the build picks the one
// source file that defines it): standard input and output with that platform's
// terminal services, and the given music player behind its music requests.
std::unique_ptr<Console> makePlatformConsole(std::unique_ptr<MusicPlayer> music);
