/*
 * Turns music requests into PlaySoundW calls through the given SoundCall: loop finds the tune in
 * the MusicFileLookup and passes its path with loopFlags, while stop and the destructor pass a
 * null file.
 */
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

unsigned PlaySoundPlayer::loopFlags(IfPlaying ifPlaying) {
    // Yield adds SND_NOSTOP, so a sound already playing keeps playing; TakeOver adds SND_NODEFAULT
    // instead.
    const unsigned entry = ifPlaying == IfPlaying::Yield ? SND_NOSTOP : SND_NODEFAULT;
    return SND_FILENAME | SND_LOOP | SND_ASYNC | entry;
}

void PlaySoundPlayer::loop(const std::string& fileName, IfPlaying ifPlaying) {
    const std::filesystem::path file = files.find(fileName);
    if (!file.empty()) {
        soundCall(file.c_str(), loopFlags(ifPlaying));
    } else if (ifPlaying == IfPlaying::TakeOver) {
        stop();
    }
}

void PlaySoundPlayer::stop() {
    soundCall(nullptr, 0);
}
