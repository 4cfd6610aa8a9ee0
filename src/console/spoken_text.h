#pragma once

#include <string>
#include <string_view>

// The game's text as a screen reader should say it: the same words without the
// decoration a sighted player skims over. Rules and frames of = - ~ * _ go, runs of
// dots end a sentence once ("You've died." for "You've died....."), the spaced dots of
// the key prompt go, a leading list dash goes, "2 - 4" reads "2 to 4", "35 / 35" reads
// "35 of 35", the bar between fields reads as a comma, and blanks are single, with none
// at either end. A line that was only decoration comes back empty.
std::string spokenLine(std::string_view line);

// The words of a number prompt that names what it takes: "Choice, 0 to 9: " for
// " - Choice: ", and the same with "Choice" for a prompt of no words of its own.
std::string spokenNumberPrompt(std::string_view prompt, int low, int high);
