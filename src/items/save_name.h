#pragma once

#include <initializer_list>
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
std::string saveName(const std::string& name);

// The writer's two field kinds, each appended to record with the blank that follows
// every field: a name as saveName gives it, a number in decimal.
void appendSaveName(std::string& record, const std::string& name);
void appendSaveNumber(std::string& record, int value);
// A whole record of numbers around one name (an item's type, its name and its figures;
// a hero's name and its figures), appended in one piece: the same text as the fields
// appended one by one, for a fraction of the work, as a save writes a million of them.
void appendSaveFields(std::string& record, std::initializer_list<int> before,
                      const std::string& name, std::initializer_list<int> after);

// Reads one name field written by saveName from the front of text, white space before
// it skipped: quoted when it starts with '"', otherwise one blank-delimited word; text
// moves past it. False when no name is there: nothing left, or a quote never closed.
bool takeSaveName(std::string_view& text, std::string& name);
// The same without a copy: name views the name where text holds it, or, for a name
// written with escapes, in unescaped, which then holds it without them.
bool takeSaveName(std::string_view& text, std::string_view& name, std::string& unescaped);
