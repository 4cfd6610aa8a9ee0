#pragma once

#include <memory>

#include "console/music_player.h"

// The music player the game runs with: real sound when music is wanted and the
// platform's sound library is there, silence otherwise (without music, the sound
// library is never loaded). Music files are looked for in the working directory,
// then in the build tree's music folder, then in the installed one.
std::unique_ptr<MusicPlayer> makeMusicPlayer(bool enabled);
