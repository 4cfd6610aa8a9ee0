#pragma once

#include "platform/windows/sound_service.h"

// PlaySoundW of winmm, the sound call the game's flag words were defined for. The
// sound stops when this object goes.
class WinmmSoundService final : public SoundService {
public:
    WinmmSoundService() = default;
    ~WinmmSoundService() override;
    WinmmSoundService(const WinmmSoundService&) = delete;
    WinmmSoundService& operator=(const WinmmSoundService&) = delete;

    void play(const std::filesystem::path& file, unsigned flags) override;
    void stopAll() override;
};
