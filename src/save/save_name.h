#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The white space of the C locale, which the game never leaves: blank, \t \n \v \f \r.
// It parts the fields of a save record, names and numbers alike.
constexpr bool isSaveBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A name as one field of a save record. A plain word is written as it is; a name that
// a blank-delimited reader would split or misread (empty, holding white space, a quote
// or a backslash) is written quoted with \" and \\ escapes, so std::quoted reads it back.
std::string saveName(std::string_view name);

// The writer's two field kinds, each appended to record with the blank that follows
// every field: a name as saveName gives it, a number in decimal.
void appendSaveName(std::string& record, std::string_view name);
void appendSaveNumber(std::string& record, int value);

// The same two written in place, for a record written in one piece: each returns the
// end of what it wrote, which is at most the room given.
constexpr std::size_t kSaveNumberRoom = 12;
std::size_t saveNameRoom(std::string_view name);
char* writeSaveName(char* at, std::string_view name);
char* writeSaveNumber(char* at, int value);

// Reads one name field written by saveName from the front of text, white space before
// it skipped: quoted when it starts with '"', otherwise one blank-delimited word; text
// moves past it. False when no name is there: nothing left, or a quote never closed.
bool takeSaveName(std::string_view& text, std::string& name);
// The same without a copy: name views the name where text holds it, or, for a name
// written with escapes, in unescaped, which then holds it without them.
bool takeSaveName(std::string_view& text, std::string_view& name, std::string& unescaped);
