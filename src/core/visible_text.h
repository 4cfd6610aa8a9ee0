#pragma once

#include <string>
#include <string_view>

// A name as the screen shows it: control characters, which a terminal would obey
// (recolouring, retitling or clearing it), are written out in caret form, ESC as "^[",
// DEL as "^?", and the C1 controls of UTF-8 as "M-^[" and so on, as cat -v does.
// Everything else, UTF-8 letters included, is shown as it is. The save file keeps the
// exact bytes.
std::string visibleText(std::string_view text);

// The same, appended to shown: no text of its own to build when the name is plain.
void appendVisibleText(std::string& shown, std::string_view text);
