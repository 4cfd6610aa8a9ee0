/*
 * Keeps the name of the one looping tune, recorded only when the output starts it.
 */
#include "music/looping_music_player.h"

#include <utility>

LoopingMusicPlayer::LoopingMusicPlayer(std::unique_ptr<MusicOutput> musicOutput)
    : output(std::move(musicOutput)) {}

void LoopingMusicPlayer::loop(const std::string& fileName, IfPlaying ifPlaying) {
    if (ifPlaying == IfPlaying::Yield && !playing.empty()) {
        return;
    }
    // Halting first clears the name, so a failed start leaves silence recorded.
    stop();
    if (output->startLoop(fileName)) {
        playing = fileName;
    }
}

void LoopingMusicPlayer::stop() {
    output->halt();
    playing.clear();
}
