#include "console/line_editor.h"

#include "console/key_decoder.h"

namespace {

constexpr char kBackspace = '\x7f';
constexpr char kCtrlH = '\b';
constexpr char kCtrlD = '\x04';
constexpr char kCtrlU = '\x15';

bool isText(std::string_view key) {
    const auto first = static_cast<unsigned char>(key[0]);
    return first >= 0x20 && first != 0x7f;
}

} // namespace

LineEditor::Outcome LineEditor::take(std::string_view key, std::string& echo) {
    if (key.empty()) {
        return Outcome::Editing;
    }
    const KeyDecoder::Key decoded = KeyDecoder::decode(key, false);
    if (decoded.modifiers != 0 && decoded.name != KeyDecoder::Name::Character) {
        // Ctrl-Left and the like would move by words; one character at a time is enough.
        return Outcome::Editing;
    }
    switch (decoded.name) {
    case KeyDecoder::Name::Left:
        moveTo(cursor == 0 ? 0 : cursor - 1, echo);
        return Outcome::Editing;
    case KeyDecoder::Name::Right:
        moveTo(cursor == characters.size() ? cursor : cursor + 1, echo);
        return Outcome::Editing;
    case KeyDecoder::Name::Home:
        moveTo(0, echo);
        return Outcome::Editing;
    case KeyDecoder::Name::End:
        moveTo(characters.size(), echo);
        return Outcome::Editing;
    case KeyDecoder::Name::Delete:
        erase(cursor, echo);
        return Outcome::Editing;
    case KeyDecoder::Name::Character:
        break;
    default:
        return Outcome::Editing;
    }
    if (decoded.modifiers != 0) {
        return Outcome::Editing;
    }
    if (isText(key)) {
        if (characters.size() < kLongestLine) {
            insert(key, echo);
        }
        return Outcome::Editing;
    }
    switch (key[0]) {
    case '\r':
    case '\n':
        moveTo(characters.size(), echo);
        echo += "\n";
        return Outcome::Done;
    case kBackspace:
    case kCtrlH:
        if (cursor > 0) {
            moveTo(cursor - 1, echo);
            erase(cursor, echo);
        }
        return Outcome::Editing;
    case kCtrlU:
        while (cursor > 0) {
            moveTo(cursor - 1, echo);
            erase(cursor, echo);
        }
        return Outcome::Editing;
    case kCtrlD:
        return characters.empty() ? Outcome::InputEnded : Outcome::Editing;
    default:
        return Outcome::Editing;
    }
}

std::string LineEditor::text() const {
    return tail(0);
}

std::string LineEditor::tail(std::size_t from) const {
    std::string text;
    for (std::size_t at = from; at < characters.size(); ++at) {
        text += characters[at];
    }
    return text;
}

void LineEditor::insert(std::string_view character, std::string& echo) {
    characters.insert(characters.begin() + static_cast<std::ptrdiff_t>(cursor),
                      std::string(character));
    const std::size_t after = characters.size() - cursor - 1;
    echo += tail(cursor);
    echo.append(after, '\b');
    ++cursor;
}

void LineEditor::erase(std::size_t at, std::string& echo) {
    if (at >= characters.size()) {
        return;
    }
    characters.erase(characters.begin() + static_cast<std::ptrdiff_t>(at));
    // The rest of the line moves left over the gap, and a blank covers its old end.
    echo += tail(at);
    echo += ' ';
    echo.append(characters.size() - at + 1, '\b');
}

void LineEditor::moveTo(std::size_t at, std::string& echo) {
    if (at < cursor) {
        echo.append(cursor - at, '\b');
    } else {
        for (std::size_t step = cursor; step < at; ++step) {
            echo += characters[step];
        }
    }
    cursor = at;
}
