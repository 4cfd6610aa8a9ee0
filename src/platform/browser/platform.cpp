#include "platform/platform.h"
#include "music/looping_music_player.h"
#include "platform/browser/browser_console.h"
#include "platform/browser/browser_music_output.h"

// In the browser the page plays the music; the player keeps the game's rules over it.
std::unique_ptr<MusicPlayer> makeMusicPlayer(bool enabled) {
    if (!enabled) {
        return std::make_unique<SilentMusicPlayer>();
    }
    return std::make_unique<LoopingMusicPlayer>(std::make_unique<BrowserMusicOutput>());
}

std::unique_ptr<Console> makePlatformConsole() {
    return std::make_unique<BrowserConsole>();
}

// A terminal or a page stays when the game ends, and its last message with it.
void keepLastMessageReadable() {}

// The page has no command line to ask for help.
int standardOutputWidth() {
    return 0;
}

std::string_view dataHomeFolderName() {
    return "$XDG_DATA_HOME/angelseal";
}
