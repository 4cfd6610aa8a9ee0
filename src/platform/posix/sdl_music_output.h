#pragma once

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "music/music_file_lookup.h"
#include "music/music_output.h"
#include "platform/posix/sdl_mixer_library.h"

// Music through SDL_mixer. The library loads off the game's thread, shortly after
// this object is made, so the first screen never waits for it; the first file to
// start has it loaded at once if it is not yet, and opens the audio device, which
// closes with this object. An output that goes away unused never loads it. Files are found
// by the given lookup. Without the library, a device or a playable file it stays silent,
// and nothing of SDL's complaints reaches the screen.
class SdlMusicOutput final : public MusicOutput {
public:
    explicit SdlMusicOutput(MusicFileLookup musicFiles, std::vector<std::string> libraryNames =
                                                            SdlMixerLibrary::defaultNames());
    ~SdlMusicOutput() override;
    SdlMusicOutput(const SdlMusicOutput&) = delete;
    SdlMusicOutput& operator=(const SdlMusicOutput&) = delete;

    bool startLoop(const std::string& fileName) override;
    void halt() override;

private:
    struct MusicDeleter {
        void (*freeMusic)(SdlMixerLibrary::Music*);
        void operator()(SdlMixerLibrary::Music* music) const { freeMusic(music); }
    };
    enum class Device { NotOpened, Open, Unavailable };

    bool deviceReady();
    // Tells the loader, once: true to load now, false to load nothing.
    void tellLoader(bool load);

    MusicFileLookup files;
    std::promise<bool> loadWanted;
    bool loaderTold = false;
    std::future<std::unique_ptr<SdlMixerLibrary>> loading;
    std::unique_ptr<SdlMixerLibrary> mixer;
    Device device = Device::NotOpened;
    std::unique_ptr<SdlMixerLibrary::Music, MusicDeleter> music;
};
