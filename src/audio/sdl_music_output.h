#pragma once

#include <memory>
#include <string>
#include <vector>

#include <SDL_mixer.h>

#include "audio/music_output.h"

// Music through SDL_mixer. The audio device opens at the first file to start and
// closes with this object. A file is looked for in the working directory first,
// then in each music folder in turn. Without a device or a playable file it stays
// silent, and nothing of SDL's complaints reaches the screen.
class SdlMusicOutput final : public MusicOutput {
public:
    explicit SdlMusicOutput(std::vector<std::string> musicFolders);
    ~SdlMusicOutput() override;
    SdlMusicOutput(const SdlMusicOutput&) = delete;
    SdlMusicOutput& operator=(const SdlMusicOutput&) = delete;

    bool startLoop(const std::string& fileName) override;
    void halt() override;

private:
    struct MusicDeleter {
        void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
    };
    enum class Device { NotOpened, Open, Unavailable };

    bool deviceReady();
    std::string findFile(const std::string& fileName) const;

    std::vector<std::string> folders;
    Device device = Device::NotOpened;
    std::unique_ptr<Mix_Music, MusicDeleter> music;
};
