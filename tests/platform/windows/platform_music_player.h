#pragma once

// The player a Windows game plays its music with: PlaySoundW, handed the request words.
#include "platform/windows/play_sound_player.h"
using PlatformMusicPlayer = PlaySoundPlayer;
