#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

// A directory of this fuzzer process's own, memory-backed where the machine has it:
// the fuzzers write a file on every run.
inline std::filesystem::path makeScratchDirectory(const std::string& fuzzerName) {
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path root =
        std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    auto path = root / ("angelseal-fuzz-" + fuzzerName + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
}
