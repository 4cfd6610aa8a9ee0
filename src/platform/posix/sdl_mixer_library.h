#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The few functions of SDL2 and SDL2_mixer the game's music needs, found at run time
// in the shared libraries. The game is built without SDL and starts without it; a
// machine without the libraries simply plays in silence. The prototypes are SDL's
// own, which keeps them stable across its releases.
class SdlMixerLibrary {
public:
    // SDL_mixer's music handle; only ever pointed to.
    struct Music;
    using LogOutput = void (*)(void* userData, int category, int priority, const char* message);

    // The libraries as the system's loader names them: SDL2 first, then SDL2_mixer.
    static std::vector<std::string> defaultNames();
    // Opens the libraries in order and finds every function; nothing when a library or
    // a function is missing. The libraries stay loaded until the program ends: SDL
    // leaves threads and exit handlers behind that must still find their code.
    static std::unique_ptr<SdlMixerLibrary> load(const std::vector<std::string>& names);

    static constexpr std::uint32_t InitAudio = 0x10;
    // Signed 16-bit samples in the machine's byte order.
    static std::uint16_t defaultFormat();

    int (*initSubSystem)(std::uint32_t flags) = nullptr;
    void (*quitSubSystem)(std::uint32_t flags) = nullptr;
    int (*setHint)(const char* name, const char* value) = nullptr;
    void (*logSetOutputFunction)(LogOutput output, void* userData) = nullptr;
    int (*openAudio)(int frequency, std::uint16_t format, int channels, int chunkSize) = nullptr;
    void (*closeAudio)() = nullptr;
    Music* (*loadMusic)(const char* file) = nullptr;
    void (*freeMusic)(Music* music) = nullptr;
    int (*playMusic)(Music* music, int loops) = nullptr;
    int (*haltMusic)() = nullptr;
};
