#include "platform/windows/play_sound_player.h"

#include <windows.h>

#include <mmsystem.h>

#include <filesystem>
#include <utility>

void PlaySoundPlayer::playSoundW(const wchar_t* file, unsigned flags) {
    ::PlaySoundW(file, nullptr, static_cast<DWORD>(flags));
}

PlaySoundPlayer::PlaySoundPlayer(MusicFileLookup musicFiles, SoundCall call)
    : files(std::move(musicFiles)), soundCall(std::move(call)) {}

PlaySoundPlayer::~PlaySoundPlayer() {
    stop();
}

void PlaySoundPlayer::play(const std::string& fileName, unsigned flags) {
    const std::filesystem::path file = files.find(fileName);
    if (!file.empty()) {
        soundCall(file.c_str(), flags);
    } else if ((flags & SND_NOSTOP) == 0) { // windows.h names the bit sound_flags.h names
        stop();
    }
}

void PlaySoundPlayer::stop() {
    soundCall(nullptr, 0);
}
