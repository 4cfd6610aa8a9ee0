// The start-up floor: only what a safe start with a saved hero must do, in the fewest
// system calls. The lock is made without following a link and taken, the process id
// written into it, the save read whole, a screen written, and the lock removed as the
// program is ended. The game's start is measured against this.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>

namespace {

const char* const kLock = "characters.txt.lock";

void removeLockAndEnd(int) {
    ::unlink(kLock);
    ::_exit(0);
}

} // namespace

int main() {
    ::signal(SIGTERM, removeLockAndEnd);
    const int lock = ::open(kLock, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (lock < 0 || ::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        return 1;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::pwrite(lock, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        return 1;
    }
    std::string save;
    const int file = ::open("characters.txt", O_RDONLY | O_CLOEXEC);
    if (file >= 0) {
        char buffer[64 * 1024];
        ssize_t got = 0;
        while ((got = ::read(file, buffer, sizeof buffer)) > 0) {
            save.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(file);
    }
    const std::string screen = "Character -" + save.substr(0, save.find(' ')) +
                               "- loaded succesfully!\nPress any key to continue . . . ";
    if (::write(STDOUT_FILENO, screen.data(), screen.size()) < 0) {
        return 1;
    }
    ::pause();
    return 0;
}
