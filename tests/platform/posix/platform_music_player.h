#pragma once

// The player a POSIX game plays its music with: SDL2_mixer's output under the looping
// player when the build found the library, silence when it did not.
#if ANGELSEAL_SDL_MUSIC
#include "music/looping_music_player.h"
using PlatformMusicPlayer = LoopingMusicPlayer;
#else
#include "music/music_player.h"
using PlatformMusicPlayer = SilentMusicPlayer;
#endif
