#pragma once

#include "console/console.h"
#include "screens/presenter.h"

// The game's screens in the game's own words, on a console: what every platform shows
// in its standard mode, byte for byte.
class StandardPresenter : public Presenter {
public:
    explicit StandardPresenter(Console& console) : console(console) {}

    void show(const Screen& screen) override;
    int ask(const Question& question) override;
    NameLine askName(std::size_t mostBytes) override;
    void clear() override { console.clearScreen(); }
    void waitForKey() override { console.pause(); }
    void colour(TextColour colour) override;

private:
    Console& console;
};
