/*
 * Hands the flag word straight to PlaySoundW. A call with a null name stops the sound, and the
 * destructor makes that call too.
 */
#include "platform/windows/winmm_sound_service.h"

#include <windows.h>

#include <mmsystem.h>

WinmmSoundService::~WinmmSoundService() {
    stopAll();
}

void WinmmSoundService::play(const std::filesystem::path& file, unsigned flags) {
    ::PlaySoundW(file.c_str(), nullptr, static_cast<DWORD>(flags));
}

void WinmmSoundService::stopAll() {
    ::PlaySoundW(nullptr, nullptr, 0);
}
