#pragma once

// A game that starts from a saved hero: with one hero in the save file the game skips the
// typed intro and the name prompt and greets that hero at its first key prompt, so a test
// about a later screen does not sit through the first run.

#include "support/hero_builder.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

inline void startWithSavedHero(const TempDir& dir, const HeroFigures& figures = {}) {
    writeWholeFile(dir.file("characters.txt"), saveBlock(figures));
}
