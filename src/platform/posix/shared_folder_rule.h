#pragma once

#include <sys/stat.h>

// Who else may reach into a folder, for the scratch folder a replay plays in. Each
// platform that uses the POSIX steps (replay_platform.cpp) answers for its own users.

// Users other than the player may rename what the player keeps in the folder.
bool othersMayRenameIn(const struct stat& folder);
// The folder is the player's alone: owned by the player, closed to everyone else.
bool playersOwn(const struct stat& folder);
