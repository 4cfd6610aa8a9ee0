#pragma once

#include <sys/stat.h>
#include <sys/types.h>

// Who else may reach into a folder: for the scratch folder a replay plays in, and for
// the folders on the way to the save. Each platform that uses the POSIX steps
// (replay_platform.cpp, save_platform.cpp) answers for its own users.

// Users other than the player may rename what the player keeps in the folder.
bool othersMayRenameIn(const struct stat& folder);
// The folder is the player's alone: owned by the player, closed to everyone else.
bool playersOwn(const struct stat& folder);

// Who the player is, for the rules below.
struct ThePlayer {
    uid_t user = 0;
    // The player's own group: one named as the player, with no other member, where the
    // system makes one for each user (umask 002 then leaves new folders group-writable
    // without opening them to anyone). Writing by this group is the player's own.
    gid_t ownGroup = 0;
    bool hasOwnGroup = false;
};

// What may be trusted of a folder the game passes through or keeps its save in.
enum class FolderTrust {
    Trusted,
    // Owned by another user, who may move or replace anything in it.
    AnotherUsers,
    // Other users may write in it: remove or replace what it holds.
    OthersMayWrite
};

// The user this process runs as, looked up once for a walk of many folders.
ThePlayer thisPlayer();

// A folder passed through must be the player's or root's, and written by no one else
// unless the sticky bit keeps each to their own (as /tmp does). The folder the save is
// kept in (holdsTheSave) must be the player's and written by no one else at all: in a
// shared folder, anyone may take the names the game needs first.
FolderTrust trustInFolder(const struct stat& folder, const ThePlayer& player, bool holdsTheSave);

// A symbolic link is followed only when the player or the system's administrator owns
// it, the rule the kernel keeps in shared folders (sticky and writable by all), where
// anyone may put a link.
inline bool mayFollowLink(const struct stat& link, uid_t player) {
    return link.st_uid == player || link.st_uid == 0;
}
