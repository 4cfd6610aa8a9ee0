/*
 * Checks the order MusicFileLookup searches in: the working directory first, then each given
 * folder in turn, with a directory of the tune's name never counting as a find. Each case builds a
 * WorkingFolder from its files and a lookup over two folders beneath it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "music/music_file_lookup.h"
#include "support/in_folder.h"

namespace {

struct LookupCase {
    const char* story;
    std::vector<std::string> files; // relative to the working directory
    std::string fileName;
    std::string found; // relative to the working directory; empty for none
};

TEST(MusicFileLookup, WorkingDirectoryFirstThenEachFolderInTurn) {
    const LookupCase cases[] = {
        {"the working directory comes first",
         {"Prelude.wav", "music/Prelude.wav", "more/Prelude.wav"},
         "Prelude.wav",
         "Prelude.wav"},
        {"then the music folders in turn",
         {"music/DoskBoss.wav", "more/DoskBoss.wav"},
         "DoskBoss.wav",
         "music/DoskBoss.wav"},
        {"a later folder when the first lacks the file",
         {"more/TolvoVictory.wav"},
         "TolvoVictory.wav",
         "more/TolvoVictory.wav"},
        {"a file found nowhere", {"music/Prelude.wav"}, "TolvoVictory.wav", ""},
        {"a folder of that name is no file",
         {"Prelude.wav/x", "music/Prelude.wav/y"},
         "Prelude.wav",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        const WorkingFolder dir(c.files);
        const MusicFileLookup lookup({dir.path() / "music", dir.path() / "more"});
        const std::filesystem::path found = lookup.find(c.fileName);
        // A find in the working directory can come back relative while a folder's find is
        // absolute; relating absolute results to the folder lets both match the table, and an
        // empty path, meaning none found, stays empty.
        const auto shown = found.is_absolute() ? found.lexically_relative(dir.path()) : found;
        EXPECT_EQ(shown.generic_string(), c.found);
    }
}

} // namespace
