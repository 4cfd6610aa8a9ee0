#pragma once

// The file-system steps of recording and replaying that each operating system does its
// own way: opening the file a recording goes to, and the scratch folder a replay plays
// in. One source file per platform defines them (replay_platform.cpp in its folder).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/save_platform.h"

namespace replay_platform {

using save_platform::Failure;
using save_platform::OpenFile;

// The folder the game was started in, held so that a path named on the command line
// keeps meaning what it meant there once the game has moved to its save's folder: by a
// handle where the platform has them (a path of any depth still reaches it), by its name
// elsewhere. An empty one stands for the working folder of the moment.
struct StartingFolder {
    OpenFile handle;
    std::string path;
    // Why the folder could not be held; a relative path cannot then be reached.
    std::string unreachable;
};
StartingFolder holdWorkingFolder();

// Opens path, read from the starting folder, to write a recording to, without emptying
// it yet, and without waiting (a FIFO nobody reads is a failure). A symbolic link at
// path is followed only when it is the player's own or root's, as the system does in
// folders everyone may write to.
Failure openForRecording(const StartingFolder& from, const std::string& path, OpenFile& file);
// True when path, read from the starting folder, and other, read from the working
// folder, name the same file, or the same name in the same folder where none stands yet.
bool samePlace(const StartingFolder& from, const std::string& path, const std::string& other);
// True when the file at path (through any links) is the one file has open.
bool isSameFile(const OpenFile& file, const std::string& path);
// Empties file when it is a regular one; a device or a pipe is written as it is.
Failure emptyIfRegular(const OpenFile& file);

// A folder of the player's own, made fresh in the temporary folder (TMPDIR) and used
// through its handle only, never by its name: nobody can move another folder, or a
// link, into its place. Leaving it returns to the directory it was entered from and
// removes it with all it holds.
class ScratchFolder {
public:
    // Makes one named prefix followed by random characters; failure says why, in one
    // line that names the temporary folder (a folder that other users may rename in is
    // refused).
    static Failure make(const std::string& prefix, ScratchFolder& folder);
    ScratchFolder() = default;
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // A new file in it, holding bytes.
    Failure writeFile(const std::string& name, std::string_view bytes);
    // Removes the file of that name in it, if there is one.
    Failure removeFile(const std::string& name);
    // Makes it the current directory.
    Failure enter();

    // Removes the player's own folders in the temporary folder whose name starts with
    // prefix and that isLeftover says are left over (by the rest of their name).
    static void removeLeftovers(const std::string& prefix,
                                const std::function<bool(const std::string&)>& isLeftover);

private:
    void leave();

    std::intptr_t base = -1;
    std::intptr_t folder = -1;
    std::intptr_t previous = -1;
    std::string name;
    std::string basePath;
    // Where a platform without folder handles returns to.
    std::string previousPath;
};

} // namespace replay_platform
