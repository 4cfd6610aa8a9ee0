/*
 * POSIX builds: the platform console is a TerminalConsole handed the music player.
 */
#include "console/platform_console.h"
#include "console/terminal_console.h"

std::unique_ptr<Console> makePlatformConsole(std::unique_ptr<MusicPlayer> music) {
    return std::make_unique<TerminalConsole>(std::move(music));
}
