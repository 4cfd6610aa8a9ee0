/*
 * Wraps the platform console as a transcript: the game's text reaches take through the `lines`
 * buffer, a partial line is held until its line end, and sayLine then writes it to the inner
 * console without trailing blanks. Before any wait (a pause, a colour change, a number prompt, a
 * read through Answers), showPartLine writes the held part. The flags lineOpen and afterBlank
 * record what the transcript last showed, so that blank lines come one at a time.
 */
#include "console/screen_reader_console.h"

ScreenReaderConsole::ScreenReaderConsole(std::unique_ptr<Console> platform)
    : Console(answerStream, textStream), inner(std::move(platform)) {
    inner->setPausePrompt(ReaderPausePrompt);
    inner->keepWholeLines();
    inner->setRunningTranscript();
    setRunningTranscript();
}

ScreenReaderConsole::~ScreenReaderConsole() {
    finish(false);
}

void ScreenReaderConsole::take(std::string_view text) {
    for (const char character : text) {
        if (character == '\n') {
            std::string line;
            // The swap empties partLine and hands its text on without a copy, so the next
            // character starts a fresh line.
            line.swap(partLine);
            sayLine(line);
        } else {
            partLine += character;
        }
    }
}

void ScreenReaderConsole::sayLine(const std::string& line) {
    const std::size_t end = line.find_last_not_of(' ');
    const std::string words = end == std::string::npos ? "" : line.substr(0, end + 1);
    std::ostream& shown = inner->out();
    if (!words.empty()) {
        shown << words << '\n';
        afterBlank = false;
    } else if (lineOpen) {
        shown << '\n';
        afterBlank = false;
    } else if (!afterBlank) {
        // One blank line, however many the game asked for.
        shown << '\n';
        afterBlank = true;
    }
    lineOpen = false;
}

void ScreenReaderConsole::showPartLine() {
    if (partLine.empty()) {
        return;
    }
    std::string words;
    words.swap(partLine);
    inner->out() << words << std::flush;
    lineOpen = lineOpen || !words.empty();
}

void ScreenReaderConsole::answered() {
    if (lineOpen) {
        lineOpen = false;
        afterBlank = false;
    }
}

void ScreenReaderConsole::clearScreen() {
    // Any unfinished line is ended first; a single blank line then stands for the cleared screen,
    // unless a blank line was the last thing written.
    if (!partLine.empty() || lineOpen) {
        take("\n");
    }
    if (!afterBlank) {
        inner->out() << '\n';
        afterBlank = true;
    }
}

void ScreenReaderConsole::pause() {
    showPartLine();
    inner->pause();
    lineOpen = false;
    afterBlank = false;
}

void ScreenReaderConsole::setColour(int colour) {
    showPartLine();
    inner->setColour(colour);
}

void ScreenReaderConsole::askingNumber(int low, int high) {
    showPartLine();
    lineOpen = true;
    inner->askingNumber(low, high);
}

void ScreenReaderConsole::showTypedAnswer(std::string_view typed) {
    showPartLine();
    inner->showTypedAnswer(typed);
    // Only a typed answer that ends with a line end closes the prompt's line.
    if (!typed.empty() && typed.back() == '\n') {
        answered();
    }
}

void ScreenReaderConsole::finish(bool lastWordsStay) {
    (void)lastWordsStay;
    // The destructor calls finish too, so a second call does nothing.
    if (finished) {
        return;
    }
    finished = true;
    showPartLine();
    // The transcript keeps everything, the last answered key prompt too.
    inner->finish(false);
}

// A line of input arrives whole, its line end echoed: whatever the game says next
// starts a line of its own.
ScreenReaderConsole::Answers::int_type ScreenReaderConsole::Answers::underflow() {
    return readAfterPrompt(&std::streambuf::sgetc);
}

ScreenReaderConsole::Answers::int_type ScreenReaderConsole::Answers::uflow() {
    return readAfterPrompt(&std::streambuf::sbumpc);
}

ScreenReaderConsole::Answers::int_type
ScreenReaderConsole::Answers::readAfterPrompt(int_type (std::streambuf::*read)()) {
    // The held prompt is written before the read can block, and any character read, whether peeked
    // or taken, marks the prompt answered.
    owner.showPartLine();
    const int_type character = (owner.inner->in().rdbuf()->*read)();
    if (!traits_type::eq_int_type(character, traits_type::eof())) {
        owner.answered();
    }
    return character;
}

std::streamsize ScreenReaderConsole::Answers::showmanyc() {
    // Reports what the inner input has ready without showing the held part of the line.
    return owner.inner->in().rdbuf()->in_avail();
}
