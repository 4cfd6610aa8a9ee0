#include "platform/platform.h"
#include "platform/posix/terminal_console.h"

// Built when there is no sound library: the game plays in silence.
std::unique_ptr<MusicPlayer> makeMusicPlayer(bool) {
    return std::make_unique<SilentMusicPlayer>();
}

std::unique_ptr<Console> makePlatformConsole() {
    return std::make_unique<TerminalConsole>();
}

// A terminal or a page stays when the game ends, and its last message with it.
void keepLastMessageReadable() {}
