#pragma once

#include <memory>
#include <string_view>

#include "console/console.h"
#include "music/music_player.h"

// What a platform gives the game. The build compiles one platform folder
// (src/platform/posix, windows or browser), and its platform.cpp defines these two;
// the save's file-system steps are that folder's save_platform.cpp (save_platform.h).
// Each also defines keepLastMessageReadable.

// The real console of the platform: standard input and output with that platform's
// terminal services.
std::unique_ptr<Console> makePlatformConsole();

// The music player the game runs with, beside the console: real sound when music is
// wanted and the platform's sound library is there, silence otherwise (without music,
// the sound library is never loaded).
std::unique_ptr<MusicPlayer> makeMusicPlayer(bool enabled);

// Called as the program ends with a message on standard error, once the console is
// closed: where the game's window closes with the game (on Windows, a game started by a
// double-click), asks for a key first so that the message can be read. Elsewhere nothing.
void keepLastMessageReadable();

// The columns a line on standard output may take: the window's width where it is a
// terminal, 0 on a pipe or a file (lines are left as they are).
int standardOutputWidth();

// How the help names the folder --save-dir-xdg keeps the save in on this platform.
std::string_view dataHomeFolderName();
