#pragma once

namespace save_platform {

// For the console's control handler (Ctrl-C, Ctrl-Break), which ends the game from a
// thread of its own: removes the save's lock file that this process holds, if it is
// still the file at its path, and nothing else; does nothing when no lock is held.
void removeHeldLockFile();

} // namespace save_platform
