/*
 * Feeds trustInFolder hand-built stat records and fixed ids, so no real user or folder is needed.
 * It weighs a folder's owner, group and mode against the player and against whether the folder
 * holds the save, and mayFollowLink judges a link by its owner.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "platform/posix/shared_folder_rule.h"

namespace {

constexpr uid_t kPlayer = 1000;
constexpr uid_t kRoot = 0;
constexpr uid_t kOther = 1001;
constexpr gid_t kPlayersGroup = 1000;
constexpr gid_t kUsers = 100;

// Root's group is 0 and anyone else's is kPlayersGroup; hasOwnGroup false means that group has
// other members, so its write bit counts as others' write.
ThePlayer player(uid_t user = kPlayer, bool hasOwnGroup = true) {
    ThePlayer who;
    who.user = user;
    who.ownGroup = user == kRoot ? 0 : kPlayersGroup;
    who.hasOwnGroup = hasOwnGroup;
    return who;
}

// S_IFDIR marks the record as a folder; only owner, group and mode are filled.
struct stat folder(uid_t owner, mode_t mode, gid_t group = kPlayersGroup) {
    struct stat status {};
    status.st_uid = owner;
    status.st_gid = group;
    status.st_mode = S_IFDIR | mode;
    return status;
}

struct TrustCase {
    const char* what;
    struct stat folder;
    ThePlayer player;
    // True for the folder the save sits in, false for one only passed through on the way.
    bool holdsTheSave;
    FolderTrust trust;
};

// Mode 01777 shows the split: a sticky folder owned by the player or root is trusted when only
// passed, since others cannot replace entries in it, but one holding the save is refused as
// OthersMayWrite; another user's sticky folder is refused for its owner.
TEST(SharedFolderRule, TrustsOnlyFoldersNoOtherUserMayChange) {
    const TrustCase cases[] = {
        {"the player's, closed", folder(kPlayer, 0700), player(), true, FolderTrust::Trusted},
        {"the player's, readable by all", folder(kPlayer, 0755), player(), true,
         FolderTrust::Trusted},
        {"written by the player's own group", folder(kPlayer, 0775), player(), true,
         FolderTrust::Trusted},
        {"written by a shared group", folder(kPlayer, 0775, kUsers), player(), true,
         FolderTrust::OthersMayWrite},
        {"written by a group the player is not alone in", folder(kPlayer, 0775),
         player(kPlayer, false), true, FolderTrust::OthersMayWrite},
        {"the player's, written by all", folder(kPlayer, 0777), player(), true,
         FolderTrust::OthersMayWrite},
        {"the player's sticky folder, saved in", folder(kPlayer, 01777), player(), true,
         FolderTrust::OthersMayWrite},
        {"the player's sticky folder, passed", folder(kPlayer, 01777), player(), false,
         FolderTrust::Trusted},
        {"root's, passed", folder(kRoot, 0755, 0), player(), false, FolderTrust::Trusted},
        {"root's, saved in", folder(kRoot, 0755, 0), player(), true, FolderTrust::AnotherUsers},
        {"/tmp, passed", folder(kRoot, 01777, 0), player(), false, FolderTrust::Trusted},
        {"/tmp, saved in", folder(kRoot, 01777, 0), player(), true, FolderTrust::OthersMayWrite},
        {"root's, written by all, passed", folder(kRoot, 0777, 0), player(), false,
         FolderTrust::OthersMayWrite},
        {"root's, written by its group, passed", folder(kRoot, 0775, 0), player(), false,
         FolderTrust::OthersMayWrite},
        {"another user's, passed", folder(kOther, 0755, 1001), player(), false,
         FolderTrust::AnotherUsers},
        {"another user's, saved in", folder(kOther, 0700, 1001), player(), true,
         FolderTrust::AnotherUsers},
        {"another user's sticky folder, passed", folder(kOther, 01777, 1001), player(), false,
         FolderTrust::AnotherUsers},
        {"another user's, written by all, saved in", folder(kOther, 0777, 1001), player(), true,
         FolderTrust::OthersMayWrite},
        {"root's own, for root", folder(kRoot, 0755, 0), player(kRoot), true, FolderTrust::Trusted},
        {"root's own, in root's group, for root", folder(kRoot, 0770, 0), player(kRoot), true,
         FolderTrust::Trusted},
        {"another user's, for root", folder(kOther, 0700, 1001), player(kRoot), true,
         FolderTrust::AnotherUsers},
    };
    for (const TrustCase& expected : cases) {
        // SCOPED_TRACE names the failing case, since every case shares one EXPECT.
        SCOPED_TRACE(expected.what);
        EXPECT_EQ(trustInFolder(expected.folder, expected.player, expected.holdsTheSave),
                  expected.trust);
    }
}

// Only the owner varies, with mode 0777 throughout: the player's and root's links are followed,
// another user's is not.
TEST(SharedFolderRule, FollowsOnlyThePlayersAndRootsLinks) {
    const struct {
        uid_t owner;
        bool followed;
    } cases[] = {{kPlayer, true}, {kRoot, true}, {kOther, false}};
    for (const auto& expected : cases) {
        struct stat link {};
        link.st_uid = expected.owner;
        link.st_mode = S_IFLNK | 0777;
        EXPECT_EQ(mayFollowLink(link, kPlayer), expected.followed) << expected.owner;
    }
}

} // namespace
