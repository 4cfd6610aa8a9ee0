#pragma once

namespace save_platform {

// For the terminating-signal handlers: removes the save's lock file that this process
// holds, if it is still the file at its path, and nothing else. Safe in a signal
// handler (lstat and unlink only); does nothing when no lock is held.
void removeHeldLockFile();

} // namespace save_platform
