// The save anchor: the raw cost of the bytes of a save. Reads the file whole and writes
// it back the way the game replaces its save: a temporary file beside it, flushed to
// the disk, renamed over the file, and the folder flushed.
// Usage: bench_raw_resave PATH

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written <= 0) {
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    const std::string path = argv[1];
    const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (in < 0 || ::fstat(in, &status) != 0) {
        return 1;
    }
    std::vector<char> bytes(static_cast<std::size_t>(status.st_size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t part = ::read(in, bytes.data() + got, bytes.size() - got);
        if (part <= 0) {
            return 1;
        }
        got += static_cast<std::size_t>(part);
    }
    ::close(in);
    const std::string temporary = path + ".raw.tmp";
    const int out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (out < 0 || !writeAll(out, bytes.data(), bytes.size()) || ::fsync(out) != 0 ||
        ::close(out) != 0 || ::rename(temporary.c_str(), path.c_str()) != 0) {
        return 1;
    }
    const std::string folder = path.find('/') == std::string::npos
                                   ? std::string(".")
                                   : path.substr(0, path.rfind('/') + 1);
    const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        ::fsync(directory);
        ::close(directory);
    }
    return 0;
}
