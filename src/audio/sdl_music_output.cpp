#include "audio/sdl_music_output.h"

#include <cstdio>
#include <filesystem>
#include <utility>

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkFrames = 2048;

// SDL and the sound systems under it (ALSA, PulseAudio) write their complaints to
// standard error, over the game's screen. While the device opens, standard error
// points at /dev/null; the game runs on one thread, so nothing of its own is lost.
template <typename Action> bool withStandardErrorSilenced(Action action) {
    std::fflush(stderr);
    const int saved = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && nowhere >= 0) {
        ::dup2(nowhere, STDERR_FILENO);
    }
    if (nowhere >= 0) {
        ::close(nowhere);
    }
    const bool result = action();
    std::fflush(stderr);
    if (saved >= 0) {
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
    }
    return result;
}

void discardLogMessage(void*, int, SDL_LogPriority, const char*) {}

bool openAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkFrames) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

} // namespace

SdlMusicOutput::SdlMusicOutput(std::vector<std::string> musicFolders)
    : folders(std::move(musicFolders)) {}

SdlMusicOutput::~SdlMusicOutput() {
    music.reset();
    if (device == Device::Open) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SdlMusicOutput::startLoop(const std::string& fileName) {
    if (!deviceReady()) {
        return false;
    }
    const std::string path = findFile(fileName);
    if (path.empty()) {
        return false;
    }
    music.reset(Mix_LoadMUS(path.c_str()));
    return music != nullptr && Mix_PlayMusic(music.get(), -1) == 0;
}

void SdlMusicOutput::halt() {
    if (device == Device::Open) {
        Mix_HaltMusic();
    }
    music.reset();
}

bool SdlMusicOutput::deviceReady() {
    if (device == Device::NotOpened) {
        // Ctrl-C must still end the game at once, not be handed to SDL's event queue.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Angel Seal");
        SDL_LogSetOutputFunction(discardLogMessage, nullptr);
        device = withStandardErrorSilenced(openAudio) ? Device::Open : Device::Unavailable;
    }
    return device == Device::Open;
}

std::string SdlMusicOutput::findFile(const std::string& fileName) const {
    std::error_code error;
    if (std::filesystem::is_regular_file(fileName, error)) {
        return fileName;
    }
    for (const auto& folder : folders) {
        const auto path = std::filesystem::path(folder) / fileName;
        if (std::filesystem::is_regular_file(path, error)) {
            return path.string();
        }
    }
    return {};
}
