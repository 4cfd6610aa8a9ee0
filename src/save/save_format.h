#pragma once

#include <string>
#include <string_view>

#include "save/save_records.h"

// The save file's records as text: one table of fields per record, which the writer
// walks to write it and the reader to read it, so the two can never disagree. Every
// field, name or number, is followed by exactly one blank.

void appendRecord(std::string& text, const HeroRecord& record);
void appendRecord(std::string& text, const WeaponRecord& record);
void appendRecord(std::string& text, const ArmorRecord& record);
void appendRecord(std::string& text, const HeroLineRecord& record);

// A record as a text of its own.
template <typename Record> std::string recordText(const Record& record) {
    std::string text;
    appendRecord(text, record);
    return text;
}

// The fields of one line, read record after record. The first field that cannot be
// read is remembered by name for the message about a damaged file ("the hero's gold
// (a whole number)"); nothing is read after it.
class RecordReader {
public:
    explicit RecordReader(std::string_view line) : rest(line) {}

    // Whose fields are read next: "the hero's ", "the head armour's "...
    void setOwner(std::string_view newOwner) { owner = newOwner; }
    // Each reads one record's fields in the table's order. A name written with escapes
    // is kept in unescaped, which must outlive the record's use.
    void read(HeroRecord& record, std::string& unescaped);
    void read(WeaponRecord& record, std::string& unescaped);
    void read(ArmorRecord& record, std::string& unescaped);
    // The hero and its equipment, each with its owner's name; unescaped holds one buffer
    // per name (the hero's, the weapon's, then the four pieces').
    void read(HeroLineRecord& record, std::string (&unescaped)[6]);

    bool ok() const { return missing.empty(); }
    // What could not be read, as in "the hero's level (a whole number)".
    const std::string& getMissing() const { return missing; }
    bool onlyBlanksLeft();

    // For the table's walk.
    void number(int& value, const char* field);
    void name(std::string_view& value, std::string& unescaped);

private:
    void numberTheLongWay(int& value, const char* field);
    bool takeShortNumber(int& value);
    bool takeNumber(int& value);
    void skipBlanks();

    std::string_view rest;
    std::string_view owner;
    std::string missing;
};
