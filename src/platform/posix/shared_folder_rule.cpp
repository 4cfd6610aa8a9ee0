#include "platform/posix/shared_folder_rule.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cstring>
#include <vector>

// The folder's owner (the player or root) may, and so may anyone who may write in it,
// unless the sticky bit keeps each to their own.
bool othersMayRenameIn(const struct stat& folder) {
    const bool ownersOnly = folder.st_uid == ::geteuid() || folder.st_uid == 0;
    const bool othersWrite = (folder.st_mode & S_IWOTH) != 0;
    return !ownersOnly || (othersWrite && (folder.st_mode & S_ISVTX) == 0);
}

bool playersOwn(const struct stat& folder) {
    return folder.st_uid == ::geteuid() && (folder.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

namespace {

bool othersMayWrite(const struct stat& folder, const ThePlayer& player) {
    if ((folder.st_mode & S_IWOTH) != 0) {
        return true;
    }
    const bool groupIsThePlayers = player.hasOwnGroup && folder.st_gid == player.ownGroup;
    return (folder.st_mode & S_IWGRP) != 0 && !groupIsThePlayers;
}

// The system's records are read with buffers of the size it asks for.
std::vector<char> recordBuffer(int which) {
    const long size = ::sysconf(which);
    return std::vector<char>(size > 0 ? static_cast<std::size_t>(size) : 16384);
}

// The effective group, when it is the player's own by the convention of one group per
// user: named as the player, and listing no one else.
bool hasOwnGroup(uid_t user, gid_t group) {
    std::vector<char> userBuffer = recordBuffer(_SC_GETPW_R_SIZE_MAX);
    struct passwd account {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(user, &account, userBuffer.data(), userBuffer.size(), &found) != 0 ||
        found == nullptr) {
        return false;
    }
    std::vector<char> groupBuffer = recordBuffer(_SC_GETGR_R_SIZE_MAX);
    struct group entry {};
    struct group* groupFound = nullptr;
    if (::getgrgid_r(group, &entry, groupBuffer.data(), groupBuffer.size(), &groupFound) != 0 ||
        groupFound == nullptr || std::strcmp(entry.gr_name, account.pw_name) != 0) {
        return false;
    }
    for (char** member = entry.gr_mem; *member != nullptr; ++member) {
        if (std::strcmp(*member, account.pw_name) != 0) {
            return false;
        }
    }
    return true;
}

} // namespace

ThePlayer thisPlayer() {
    ThePlayer player;
    player.user = ::geteuid();
    player.ownGroup = ::getegid();
    player.hasOwnGroup = hasOwnGroup(player.user, player.ownGroup);
    return player;
}

FolderTrust trustInFolder(const struct stat& folder, const ThePlayer& player, bool holdsTheSave) {
    const bool eachToTheirOwn = !holdsTheSave && (folder.st_mode & S_ISVTX) != 0;
    if (othersMayWrite(folder, player) && !eachToTheirOwn) {
        return FolderTrust::OthersMayWrite;
    }
    const bool players = folder.st_uid == player.user;
    if (!players && (holdsTheSave || folder.st_uid != 0)) {
        return FolderTrust::AnotherUsers;
    }
    return FolderTrust::Trusted;
}
