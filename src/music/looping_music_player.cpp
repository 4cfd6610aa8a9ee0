#include "music/looping_music_player.h"

#include <utility>

#include "music/sound_flags.h"

LoopingMusicPlayer::LoopingMusicPlayer(std::unique_ptr<MusicOutput> musicOutput)
    : output(std::move(musicOutput)) {}

void LoopingMusicPlayer::play(const std::string& fileName, unsigned flags) {
    if ((flags & sound::SND_NOSTOP) != 0 && !playing.empty()) {
        return;
    }
    stop();
    if (output->startLoop(fileName)) {
        playing = fileName;
    }
}

void LoopingMusicPlayer::stop() {
    output->halt();
    playing.clear();
}
