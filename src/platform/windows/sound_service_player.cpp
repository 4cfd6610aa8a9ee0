/*
 * Resolves a requested file name to a path (the working directory first, then each music folder in
 * order) and hands it with the caller's unchanged flag word to the owned SoundService. A name
 * found nowhere turns into a stop unless the flags carry SND_NOSTOP.
 */
#include "platform/windows/sound_service_player.h"

#include <system_error>
#include <utility>

#include "music/sound_flags.h"

SoundServicePlayer::SoundServicePlayer(std::unique_ptr<SoundService> soundService,
                                       std::vector<std::filesystem::path> musicFolders)
    : service(std::move(soundService)), folders(std::move(musicFolders)) {}

void SoundServicePlayer::play(const std::string& fileName, unsigned flags) {
    const std::filesystem::path file = findFile(fileName);
    if (!file.empty()) {
        service->play(file, flags);
    } else if ((flags & sound::SND_NOSTOP) == 0) {
        service->stopAll();
    }
}

void SoundServicePlayer::stop() {
    service->stopAll();
}

std::filesystem::path SoundServicePlayer::findFile(const std::string& fileName) const {
    // The error_code overloads make a path that cannot be checked count as absent instead of
    // throwing. The one error object is shared because its value is never read.
    std::error_code error;
    // The name as the game asks for it, so the system finds it in the working directory.
    const std::filesystem::path asAsked(std::u8string(fileName.begin(), fileName.end()));
    if (std::filesystem::is_regular_file(asAsked, error)) {
        return asAsked;
    }
    // The first folder that holds the file wins, so earlier folders shadow later ones.
    for (const auto& folder : folders) {
        const auto path = folder / asAsked;
        if (std::filesystem::is_regular_file(path, error)) {
            return path;
        }
    }
    // An empty path is how play learns the file was found nowhere.
    return {};
}
