#pragma once

#include "console/console.h"
#include "screens/presenter.h"
#include "screens/spoken_words.h"

// The game's screens for the ear, on a console that keeps one running transcript (the
// screen-reader console): whole sentences, the question first and then its options, a
// refusal followed by the question again, nothing said twice that has not changed.
// Answers are read exactly as the standard presentation reads them (the same numbers
// taken, the same key waits), so a game, its saves and its replays are the same in
// either.
class ScreenReaderPresenter : public Presenter {
public:
    explicit ScreenReaderPresenter(Console& console) : console(console) {}

    void show(const Screen& screen) override;
    int ask(const Question& question) override;
    NameLine askName(std::size_t mostBytes) override;
    void clear() override { console.clearScreen(); }
    void waitForKey() override { console.pause(); }
    void colour(TextColour colour) override;

private:
    void sayLines(const std::vector<std::string>& lines);
    void putQuestion(const SpokenQuestion& spoken, int low, int high);

    Console& console;
    SpokenMemory memory;
};
