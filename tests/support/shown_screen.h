#pragma once

#include <string>

#include "screens/screen.h"
#include "screens/standard_presenter.h"
#include "support/recording_console.h"

// What the standard presentation shows for a screen value, as one string.
inline std::string shownScreen(const Screen& screen) {
    RecordingConsole console;
    StandardPresenter(console).show(screen);
    console.out().flush();
    return console.output();
}
