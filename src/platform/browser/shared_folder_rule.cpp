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

FolderTrust trustInFolder(const struct stat&, bool) {
    return FolderTrust::Trusted;
}

// Kept as the POSIX systems keep it: the page's files are all one user's anyway.
bool mayFollowLink(const struct stat& link) {
    return link.st_uid == ::geteuid() || link.st_uid == 0;
}
