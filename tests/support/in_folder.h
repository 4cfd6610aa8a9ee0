#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

// The given folder as the working directory, for as long as this object lives.
class InFolder {
public:
    explicit InFolder(const std::filesystem::path& folder)
        : previous(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~InFolder() { std::filesystem::current_path(previous); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path previous;
};

// A fresh folder holding small files at the given relative paths, the working
// directory for as long as this object lives.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::vector<std::string>& files) : inside(makeFiles(files)) {}

    const std::filesystem::path& path() const { return dir.path(); }

private:
    const std::filesystem::path& makeFiles(const std::vector<std::string>& files) {
        for (const auto& file : files) {
            touchFile(dir.path() / file);
        }
        return dir.path();
    }

    TempDir dir;
    InFolder inside;
};
