#include "platform/posix/sdl_music_output.h"

#include <chrono>
#include <cstdio>
#include <new>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/resource.h>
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

void discardLogMessage(void*, int, int, const char*) {}

bool openAudio(const SdlMixerLibrary& mixer) {
    if (mixer.initSubSystem(SdlMixerLibrary::InitAudio) != 0) {
        return false;
    }
    if (mixer.openAudio(kFrequency, SdlMixerLibrary::defaultFormat(), kChannels, kChunkFrames) !=
        0) {
        mixer.quitSubSystem(SdlMixerLibrary::InitAudio);
        return false;
    }
    return true;
}

// How long the loader waits unless music is wanted sooner: time enough for the game's
// first screen, far less than anyone takes to read it.
constexpr auto kFirstScreenTime = std::chrono::milliseconds(50);

// Loading maps some seventy libraries, and doing it beside the game's own start-up
// would take the CPU and the memory map from it. So the load waits for the first
// screen (or for the first tune, if that comes sooner) and runs at a lower priority,
// finishing while the player reads.
std::unique_ptr<SdlMixerLibrary> loadWhenWanted(std::future<bool> wanted,
                                                std::vector<std::string> names) {
    if (wanted.wait_for(kFirstScreenTime) == std::future_status::ready && !wanted.get()) {
        return nullptr;
    }
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10);
    return SdlMixerLibrary::load(names);
}

// The loader at work on a thread of its own; none when the system gives no thread (no
// memory for it, too many already), and the game plays in silence.
std::future<std::unique_ptr<SdlMixerLibrary>> startLoader(std::future<bool> wanted,
                                                          std::vector<std::string> names) {
    try {
        return std::async(std::launch::async, loadWhenWanted, std::move(wanted), std::move(names));
    } catch (const std::system_error&) {
        return {};
    } catch (const std::bad_alloc&) {
        return {};
    }
}

} // namespace

SdlMusicOutput::SdlMusicOutput(MusicFileLookup musicFiles, std::vector<std::string> libraryNames)
    : files(std::move(musicFiles)),
      loading(startLoader(loadWanted.get_future(), std::move(libraryNames))) {}

SdlMusicOutput::~SdlMusicOutput() {
    tellLoader(false);
    music.reset();
    if (device == Device::Open) {
        mixer->closeAudio();
        mixer->quitSubSystem(SdlMixerLibrary::InitAudio);
    }
}

bool SdlMusicOutput::startLoop(const std::string& fileName) {
    if (!deviceReady()) {
        return false;
    }
    const std::string path = files.find(fileName).string();
    if (path.empty()) {
        return false;
    }
    music = {mixer->loadMusic(path.c_str()), MusicDeleter{mixer->freeMusic}};
    return music != nullptr && mixer->playMusic(music.get(), -1) == 0;
}

void SdlMusicOutput::halt() {
    if (device == Device::Open) {
        mixer->haltMusic();
    }
    music.reset();
}

bool SdlMusicOutput::deviceReady() {
    if (device != Device::NotOpened) {
        return device == Device::Open;
    }
    tellLoader(true);
    mixer = loading.valid() ? loading.get() : nullptr;
    if (!mixer) {
        device = Device::Unavailable;
        return false;
    }
    // Ctrl-C must still end the game at once, not be handed to SDL's event queue.
    mixer->setHint("SDL_NO_SIGNAL_HANDLERS", "1");
    mixer->setHint("SDL_AUDIO_DEVICE_APP_NAME", "Angel Seal");
    mixer->logSetOutputFunction(discardLogMessage, nullptr);
    const SdlMixerLibrary& library = *mixer;
    device = withStandardErrorSilenced([&library] { return openAudio(library); })
                 ? Device::Open
                 : Device::Unavailable;
    return device == Device::Open;
}

void SdlMusicOutput::tellLoader(bool load) {
    if (!loaderTold) {
        loadWanted.set_value(load);
        loaderTold = true;
    }
}
