#pragma once

#include <functional>
#include <utility>

// The width of the window the game's text is shown in. Every text the game writes asks
// for it, so it is asked of the terminal only when the platform has said the window may
// have changed (resized, or the game resumed after a stop, when a resize may have gone to
// the shell), and once at the start.
class TerminalWindow {
public:
    // Asks the terminal for its window's width (0: it has none).
    using AskWidth = std::function<int()>;
    // True once after the window may have changed.
    using TakeChanged = std::function<bool()>;

    TerminalWindow(AskWidth askWidth, TakeChanged takeChanged)
        : askWidth(std::move(askWidth)), takeChanged(std::move(takeChanged)) {}

    // The window of a terminal's descriptor, told of its changes by `takeChanged`.
    static TerminalWindow of(int descriptor, TakeChanged takeChanged);
    // The width of the window behind a descriptor, asked now (0 when it has none).
    static int widthOf(int descriptor);

    int width();

private:
    AskWidth askWidth;
    TakeChanged takeChanged;
    int known = 0;
    bool asked = false;
};
