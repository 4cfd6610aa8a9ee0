#pragma once

#include <string>

#include "console/console.h"

// Types text one character at a time so that the whole takes totalMs milliseconds
// (each character waits totalMs / length). Once a key is pending, every remaining
// character waits 1 ms; the key stays pending, so later texts are fast as well and the
// key answers the key wait that follows them.
//
// Where the console has a window width, a blank after which the next word would not fit
// on the line is typed as a line end, so no word is cut at the window's edge; elsewhere
// the text goes out as it is.
void typeText(Console& console, const std::string& text, int totalMs);

// Looks for a key as often as typing text would, and shows nothing: a presentation that
// says a typed text in other words still takes the keys the typing would have taken.
void lookForKeysAsTyping(Console& console, std::string_view text);
