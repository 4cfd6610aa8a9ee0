/*
 * Browser builds: the platform console is a BrowserConsole handed the music player.
 */
#include "console/browser_console.h"
#include "console/platform_console.h"

std::unique_ptr<Console> makePlatformConsole(std::unique_ptr<MusicPlayer> music) {
    return std::make_unique<BrowserConsole>(std::move(music));
}
