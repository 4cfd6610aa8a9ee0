#pragma once

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "support/run_process.h"
#include "support/temp_dir.h"

// Runs the built game in a directory with the given text as its whole standard
// input (a pipe, so no key waits), and collects what it printed.
struct BinaryRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string readWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

inline void writeWholeFile(const std::string& path, const std::string& content) {
    std::ofstream file(path, std::ios::binary);
    file << content;
}

inline BinaryRun runGame(const TempDir& dir, const std::string& input,
                         const std::string& arguments = "--no-music") {
    const std::string inputPath =
        (dir.path().parent_path() / (dir.path().filename().string() + ".in")).string();
    {
        std::ofstream file(inputPath, std::ios::binary);
        file << input;
    }
    const std::string outPath = inputPath + ".out";
    const std::string errPath = inputPath + ".err";
    BinaryRun run;
    run.status =
        runProcess(dir.path().string(), ANGELSEAL_BINARY, arguments, inputPath, outPath, errPath);
    run.out = readWholeFile(outPath);
    run.err = readWholeFile(errPath);
    std::remove(inputPath.c_str());
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return run;
}
