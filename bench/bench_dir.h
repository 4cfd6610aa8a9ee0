#pragma once

#include <filesystem>
#include <string>

#include <unistd.h>

// A fresh folder for one benchmark, removed afterwards. In memory means on a RAM file
// system (/dev/shm) when the machine has one, so a save there never waits for a disk.
class BenchDir {
public:
    enum class Medium { Memory, Disk };

    explicit BenchDir(Medium medium) {
        std::filesystem::path root = std::filesystem::temp_directory_path();
        if (medium == Medium::Memory && std::filesystem::is_directory("/dev/shm")) {
            root = "/dev/shm";
        }
        path_ = root /
                ("angelseal-bench-" + std::to_string(::getpid()) + "-" + std::to_string(++count()));
        std::filesystem::create_directories(path_);
    }
    ~BenchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    BenchDir(const BenchDir&) = delete;
    BenchDir& operator=(const BenchDir&) = delete;

    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    static int& count() {
        static int made = 0;
        return made;
    }
    std::filesystem::path path_;
};
