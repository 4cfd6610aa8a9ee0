#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The save file's lines, read one at a time from an open file (or the memory that holds
// a save), so that a huge or endless file is judged by its first lines before the rest
// is read. A line ends at
// "\n" (a "\r" before it is dropped, for files edited on Windows); a last line without
// its line end still counts. A UTF-8 byte-order mark that a Windows editor put at the
// start of the file is not part of the first line.
class SaveLines {
public:
    // Reads up to size bytes into buffer, got 0 at the end; returns why reading failed.
    using ReadSome =
        std::function<std::optional<std::string>(char* buffer, std::size_t size, std::size_t& got)>;

    explicit SaveLines(ReadSome readSome);

    // The next line into line, which stays valid until the next call; false at the end
    // of the file or when reading failed.
    bool next(std::string_view& line);
    // Why reading stopped early; empty at a plain end of file.
    const std::string& getError() const { return error; }

private:
    bool refill();
    std::string_view trimmed(std::string_view line);

    ReadSome readSome;
    std::vector<char> buffer;
    std::size_t start = 0;
    std::size_t end = 0;
    // A line that runs past the end of the buffer, gathered across refills.
    std::string longLine;
    bool atEnd = false;
    bool firstLine = true;
    std::string error;
};
