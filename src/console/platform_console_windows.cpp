/*
 * Windows builds: the platform console is a WindowsConsole handed the music player.
 */
#include "console/platform_console.h"
#include "console/windows_console.h"

std::unique_ptr<Console> makePlatformConsole(std::unique_ptr<MusicPlayer> music) {
    return std::make_unique<WindowsConsole>(std::move(music));
}
