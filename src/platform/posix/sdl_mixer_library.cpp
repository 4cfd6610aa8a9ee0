/*
 * Loads SDL2 and SDL2_mixer at run time and fills SdlMixerLibrary's function pointers by looking
 * up each symbol in every opened library. load gives back nothing when any library fails to open
 * or any function is missing, so callers see either a complete table or none.
 */
#include "platform/posix/sdl_mixer_library.h"

#include <bit>

#include <dlfcn.h>

namespace {

// Finds one function in the libraries opened so far.
template <typename Function>
bool find(const std::vector<void*>& libraries, const char* name, Function& function) {
    // Libraries are searched in the order they were opened, so the first one that exports the name
    // supplies it.
    for (void* library : libraries) {
        if (void* address = ::dlsym(library, name)) {
            function = reinterpret_cast<Function>(address);
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<std::string> SdlMixerLibrary::defaultNames() {
    return {"libSDL2-2.0.so.0", "libSDL2_mixer-2.0.so.0"};
}

std::uint16_t SdlMixerLibrary::defaultFormat() {
    constexpr std::uint16_t littleEndian = 0x8010;
    constexpr std::uint16_t bigEndian = 0x9010;
    return std::endian::native == std::endian::little ? littleEndian : bigEndian;
}

std::unique_ptr<SdlMixerLibrary> SdlMixerLibrary::load(const std::vector<std::string>& names) {
    std::vector<void*> libraries;
    for (const auto& name : names) {
        // RTLD_NOW makes an unresolvable dependency fail here rather than at a later call.
        // RTLD_LOCAL keeps the symbols private, which is why find asks each handle in turn.
        void* library = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            return nullptr;
        }
        libraries.push_back(library);
    }
    auto mixer = std::make_unique<SdlMixerLibrary>();
    // The && chain stops at the first missing name, leaving later pointers null; the object is
    // then dropped.
    const bool complete =
        find(libraries, "SDL_InitSubSystem", mixer->initSubSystem) &&
        find(libraries, "SDL_QuitSubSystem", mixer->quitSubSystem) &&
        find(libraries, "SDL_SetHint", mixer->setHint) &&
        find(libraries, "SDL_LogSetOutputFunction", mixer->logSetOutputFunction) &&
        find(libraries, "Mix_OpenAudio", mixer->openAudio) &&
        find(libraries, "Mix_CloseAudio", mixer->closeAudio) &&
        find(libraries, "Mix_LoadMUS", mixer->loadMusic) &&
        find(libraries, "Mix_FreeMusic", mixer->freeMusic) &&
        find(libraries, "Mix_PlayMusic", mixer->playMusic) &&
        find(libraries, "Mix_HaltMusic", mixer->haltMusic);
    // mixer is a named variable, so it must be moved to return it through the conditional.
    return complete ? std::move(mixer) : nullptr;
}
