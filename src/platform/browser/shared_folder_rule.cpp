#include "platform/posix/shared_folder_rule.h"

#include <unistd.h>

// The page's file system is the tab's alone: there is no other user, whatever the owners
// and modes of its folders say.

bool othersMayRenameIn(const struct stat&) {
    return false;
}

bool playersOwn(const struct stat&) {
    return true;
}

ThePlayer thisPlayer() {
    ThePlayer player;
    player.user = ::geteuid();
    return player;
}

FolderTrust trustInFolder(const struct stat&, const ThePlayer&, bool) {
    return FolderTrust::Trusted;
}
