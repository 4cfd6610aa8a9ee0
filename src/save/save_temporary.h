#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/save_platform.h"

// The temporary files a save fills before it replaces the save file, named
// "<save>.<process id>-<random>.tmp" beside it, so that the leftovers of a game killed
// in the middle of a save can be told from everything else.

// Creates a new temporary file in the save's folder that no other process can have opened
// or can guess, never an existing name; name is its name in that folder, also when
// creating it failed.
save_platform::Failure createSaveTemporary(const save_platform::SaveSpot& spot,
                                           save_platform::OpenFile& file, std::string& name);

// The process id in a file name of the temporaries of the save named saveName, or
// nothing when the name is not one of them: "<save>.<pid>.tmp" (older games) or
// "<save>.<pid>-<random>.tmp".
std::optional<std::uint64_t> ownerOfSaveTemporary(const std::string& fileName,
                                                  const std::string& saveName);

// Removes the save's temporaries left by games that no longer run; a game that still
// runs keeps its own. A folder that cannot be read to the end is left as it is.
void removeLeftoverTemporaries(const save_platform::SaveSpot& spot);
