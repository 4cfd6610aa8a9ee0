#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "music/music_player.h"
#include "platform/windows/sound_service.h"

// The game's music requests handed to a system sound call with their own flag words.
// A file is looked for in the working directory first, then in each music folder in
// turn. A file found nowhere plays nothing, not even the system's default sound: a
// request that would have replaced the music only stops it, a yielding one does nothing.
class SoundServicePlayer final : public MusicPlayer {
public:
    SoundServicePlayer(std::unique_ptr<SoundService> service,
                       std::vector<std::filesystem::path> musicFolders);

    void play(const std::string& fileName, unsigned flags) override;
    void stop() override;

private:
    std::filesystem::path findFile(const std::string& fileName) const;

    std::unique_ptr<SoundService> service;
    std::vector<std::filesystem::path> folders;
};
