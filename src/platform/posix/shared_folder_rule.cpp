#include "platform/posix/shared_folder_rule.h"

#include <unistd.h>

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
