#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A name as the screen shows it: control characters, which a terminal would obey
// (recolouring, retitling or clearing it), are written out in caret form, ESC as "^[",
// DEL as "^?", and the C1 controls of UTF-8 as "M-^[" and so on, as cat -v does. A byte
// that is no part of a UTF-8 character (a lone 0x9B, which a terminal in its 8-bit mode
// takes for ESC [; an overlong or surrogate form; a character cut short) shows as U+FFFD,
// one for each byte, as a UTF-8 terminal shows it. Everything else, UTF-8 letters
// included, is shown as it is. The save file keeps the exact bytes.
std::string visibleText(std::string_view text);

// The same, appended to shown: no text of its own to build when the name is plain.
void appendVisibleText(std::string& shown, std::string_view text);

// Text on its way to the screen, which may hold the game's own escapes and line ends:
// those pass as they are, while the C1 controls and the bytes that are no UTF-8 show as
// they do in a name. What is appended is always UTF-8.
void appendValidText(std::string& shown, std::string_view text);

// The bytes at the end of `text` that start a UTF-8 character the next bytes may still
// complete (0 to 3): text written a piece at a time holds them back for the rest.
std::size_t unfinishedCharacter(std::string_view text);
