#pragma once

#include <string>

#include "console/console.h"

// Types text one character at a time so that the whole takes totalMs milliseconds
// (each character waits totalMs / length). Once a key is pending, every remaining
// character waits 1 ms; the key stays unread, so later texts are fast as well.
void typeText(Console& console, const std::string& text, int totalMs);
