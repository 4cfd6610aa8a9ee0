#pragma once

#include <filesystem>

// A system sound call that takes the game's music requests as they are: a file and the
// whole flag word of sound_flags.h, or a stop. The system itself keeps the account of
// what plays (the yield of SND_NOSTOP, the take-over, the loop).
class SoundService {
public:
    virtual ~SoundService() = default;
    virtual void play(const std::filesystem::path& file, unsigned flags) = 0;
    virtual void stopAll() = 0;
};
