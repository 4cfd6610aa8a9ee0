#pragma once

#include <memory>

#include "console/music_player.h"

// The music player the game runs with: real sound when the game was built with
// SDL_mixer and music is wanted, silence otherwise. Music files are looked for in
// the working directory, then in the build tree's music folder, then in the
// installed one.
std::unique_ptr<MusicPlayer> makeMusicPlayer(bool enabled);
