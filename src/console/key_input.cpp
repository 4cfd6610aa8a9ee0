#include "console/key_input.h"

#include <utility>

#include "console/key_decoder.h"
#include "core/visible_text.h"

namespace {

// The bytes of one key arrive together; after a lone Escape, this is how long the
// rest of a sequence may take (a slow remote line) before it counts as Escape alone.
constexpr int kRestOfKeyMs = 50;
// Typed bytes are read no further ahead than this.
constexpr std::size_t kLargestTyped = 4096;
static_assert(kLargestTyped > KeyDecoder::kLongestKey, "a whole key always fits");

} // namespace

KeyInput::KeyInput(KeySource& source, BeforeWaiting before)
    : keys(source), beforeWaiting(std::move(before)) {
    handOver(0);
}

void KeyInput::editLines(Echo lineEcho, EmptyLine onEmptyLine, LineWindow window,
                         LineWindowChanged windowChanged) {
    // A typed byte that is no UTF-8 shows as it does in a name (one U+FFFD, the one cell
    // the line editor gives it): the echo is UTF-8 whatever was typed or pasted.
    echo = [show = std::move(lineEcho)](std::string_view shown) {
        std::string valid;
        appendValidText(valid, shown);
        show(valid);
    };
    emptyLine = std::move(onEmptyLine);
    lineWindow = std::move(window);
    lineWindowChanged = std::move(windowChanged);
}

void KeyInput::followLines(LineWanted wanted, LineTaken taken) {
    lineWanted = std::move(wanted);
    lineTaken = std::move(taken);
}

void KeyInput::hearReports(Report heard) {
    reportHeard = std::move(heard);
}

bool KeyInput::takeArrived() {
    if (ended || typed.size() >= kLargestTyped || !keys.readableWithin(0)) {
        return false;
    }
    return keys.read(typed, kLargestTyped - typed.size()) == KeySource::Read::Got;
}

void KeyInput::takeReports() {
    takeArrived();
    std::size_t at = typedAt;
    while (at < typed.size()) {
        const KeyDecoder::Key key = KeyDecoder::decode(std::string_view(typed).substr(at), true);
        if (key.length == 0) {
            // The rest of it has yet to come.
            return;
        }
        if (key.name == KeyDecoder::Name::Report) {
            if (reportHeard) {
                reportHeard(std::string_view(typed).substr(at, key.length));
            }
            typed.erase(at, key.length);
        } else {
            at += key.length;
        }
    }
}

bool KeyInput::keyAhead() {
    for (;;) {
        const std::string_view bytes = waiting();
        if (bytes.empty()) {
            return false;
        }
        const KeyDecoder::Key key = KeyDecoder::decode(bytes, true);
        if (key.name != KeyDecoder::Name::Report || key.length == 0) {
            return true;
        }
        passOverReport(key.length);
    }
}

void KeyInput::passOverReport(std::size_t length) {
    if (reportHeard) {
        reportHeard(waiting().substr(0, length));
    }
    typedAt += length;
}

void KeyInput::handOver(std::size_t next) {
    char* start = line.data();
    setg(start, start + next, start + line.size());
}

bool KeyInput::fill() {
    if (ended) {
        return false;
    }
    // What was taken goes now, once, rather than a little with every key.
    typed.erase(0, typedAt);
    typedAt = 0;
    if (typed.size() >= kLargestTyped) {
        return true;
    }
    for (;;) {
        if (!beforeWaiting()) {
            ended = true;
            return false;
        }
        switch (keys.read(typed, kLargestTyped - typed.size())) {
        case KeySource::Read::Got:
            return true;
        case KeySource::Read::Woken:
            // Show the screen again (a resumed game, a new window size) and go on waiting.
            redrawIfMoved();
            continue;
        case KeySource::Read::Ended:
            ended = true;
            return false;
        }
    }
}

KeyInput::int_type KeyInput::underflow() {
    if (gptr() == egptr()) {
        if (lineWanted) {
            lineWanted();
        }
        if (!nextLine()) {
            return traits_type::eof();
        }
        if (lineTaken) {
            lineTaken(line);
        }
        handOver(0);
    }
    return traits_type::to_int_type(*gptr());
}

bool KeyInput::nextLine() {
    line.clear();
    if (echo) {
        return editLine();
    }
    if (waiting().empty() && !fill()) {
        return false;
    }
    line.assign(waiting());
    typed.clear();
    typedAt = 0;
    return true;
}

void KeyInput::redrawIfMoved() {
    if (!editing || !lineWindowChanged) {
        return;
    }
    if (const auto window = lineWindowChanged()) {
        std::string shown;
        editing->drawIn(*window, shown);
        echo(shown);
    }
}

bool KeyInput::editLine() {
    const bool got = editOneLine();
    editing.reset();
    return got;
}

bool KeyInput::editOneLine() {
    for (;;) {
        const auto key = takeKey();
        if (!editing) {
            editing.emplace(lineWindow());
        }
        LineEditor& editor = *editing;
        if (!key) {
            // The input ended in the middle of a line: what was typed is still an answer.
            line = editor.text();
            return !line.empty();
        }
        std::string shown;
        // Keys typed together (a paste) are drawn once they have all been taken.
        const LineEditor::Outcome outcome = editor.take(*key, shown, !waiting().empty());
        if (outcome == LineEditor::Outcome::Done && editor.text().empty()) {
            // No answer: the prompt stays where it is.
            if (!shown.empty()) {
                echo(shown);
            }
            emptyLine();
            line.assign(1, '\n');
            return true;
        }
        if (!shown.empty()) {
            echo(shown);
        }
        if (outcome == LineEditor::Outcome::Done) {
            line = editor.text() + "\n";
            return true;
        }
        if (outcome == LineEditor::Outcome::InputEnded && keys.inputCanEnd()) {
            ended = true;
            return false;
        }
    }
}

std::string_view KeyInput::waiting() const {
    return std::string_view(typed).substr(typedAt);
}

std::streamsize KeyInput::showmanyc() {
    return ended ? -1 : 0;
}

bool KeyInput::readable() {
    const auto streamAt = static_cast<std::size_t>(gptr() - eback());
    if (streamAt < line.size() || ended) {
        return true;
    }
    // A terminal's late answer may be there to read: it is no key. An answer comes
    // whole, so the rest of one begun is waited for as the rest of a key is.
    for (;;) {
        if (keyAhead()) {
            const bool whole = KeyDecoder::decode(waiting(), true).length != 0;
            if (whole || !keys.readableWithin(kRestOfKeyMs)) {
                return true;
            }
        } else if (!keys.readableWithin(0)) {
            return false;
        }
        if (!takeArrived()) {
            return true;
        }
    }
}

std::optional<std::string> KeyInput::takeKey() {
    for (;;) {
        const std::string_view bytes = waiting();
        if (!bytes.empty()) {
            KeyDecoder::Key key = KeyDecoder::decode(bytes, true);
            if (key.length == 0 &&
                (bytes.size() >= kLargestTyped || !keys.readableWithin(kRestOfKeyMs))) {
                key = KeyDecoder::decode(bytes, false);
            }
            if (key.name == KeyDecoder::Name::Report) {
                passOverReport(key.length);
                continue;
            }
            if (key.length != 0) {
                std::string taken(bytes.substr(0, key.length));
                typedAt += key.length;
                return taken;
            }
        }
        if (!fill()) {
            // Input ended in the middle of a key: what came is that key.
            if (!waiting().empty()) {
                std::string taken(waiting());
                typed.clear();
                typedAt = 0;
                return taken;
            }
            return std::nullopt;
        }
    }
}

bool KeyInput::readKey() {
    return takeKey().has_value();
}
