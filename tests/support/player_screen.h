#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "support/pty_session.h"
#include "support/screen_model.h"

// The game on a terminal window of a given size, and the screen the player sees on it.
// Keys are typed one at a time, each once the game has taken the one before and waits
// again, so the screen a test compares is the one the player would look at.
class PlayerScreen {
public:
    PlayerScreen(const std::filesystem::path& workDir, unsigned short rows, unsigned short columns,
                 std::vector<std::string> arguments = {"--no-music"},
                 std::vector<std::string> parent = {}, std::string sentFirst = {})
        : height(rows), width(columns),
          session(workDir, std::move(arguments), PtySession::playerTerminal(),
                  PtySession::Start{rows, columns, std::move(parent), {}, std::move(sentFirst)}),
          model(rows, columns) {}

    PtySession& game() { return session; }

    // Waits until the game waits for the player; false when it does not in time.
    bool settle() {
        const bool waiting = session.awaitInputWait();
        update();
        return waiting;
    }
    // Each key typed alone, the game settled after each.
    bool press(std::initializer_list<std::string_view> keys) {
        for (const std::string_view key : keys) {
            session.type(key);
            if (!settle()) {
                return false;
            }
        }
        return true;
    }
    // Each character of `text` as one key.
    bool typeText(std::string_view text) {
        for (std::size_t at = 0; at < text.size(); ++at) {
            if (!press({text.substr(at, 1)})) {
                return false;
            }
        }
        return true;
    }

    // The window becomes `columns` wide (as xterm, which does not reflow its lines);
    // true once the game waits again.
    bool resize(unsigned short columns) {
        update();
        width = columns;
        model.resize(height, columns);
        session.resize(height, columns);
        return settle();
    }

    // The visible rows, blank ones included.
    std::vector<std::string> rows() {
        update();
        return model.visible();
    }
    // The visible window against a grid written as text (blank rows at its end left out).
    testing::AssertionResult shows(std::string_view grid) {
        update();
        return sameGrid(model.visible(), gridRows(grid, height), "the window");
    }
    // The window's last rows that hold anything (down to the last one that does)
    // against a grid written as text.
    testing::AssertionResult endsWith(std::string_view grid) {
        update();
        std::vector<std::string> rows = model.visible();
        while (!rows.empty() && rows.back().empty()) {
            rows.pop_back();
        }
        const std::vector<std::string> wanted = gridRows(grid, 0);
        const std::size_t count = std::min(rows.size(), wanted.size());
        const std::vector<std::string> last(rows.end() - static_cast<std::ptrdiff_t>(count),
                                            rows.end());
        return sameGrid(last, wanted, "the window's end");
    }
    // The last lines that left the window at its top against a grid written as text.
    testing::AssertionResult scrolledOff(std::string_view grid) {
        update();
        const std::vector<std::string> wanted = gridRows(grid, 0);
        const auto& lines = model.scrollback();
        const std::size_t count = std::min(lines.size(), wanted.size());
        const std::vector<std::string> last(lines.end() - static_cast<std::ptrdiff_t>(count),
                                            lines.end());
        return sameGrid(last, wanted, "the scrollback's end");
    }
    // The window as it was when `text` had just arrived (for a screen a key has already
    // moved on from).
    testing::AssertionResult showedAt(std::string_view text, std::string_view grid) {
        const std::string& output = session.output();
        const std::size_t found = output.find(text);
        if (found == std::string::npos) {
            return testing::AssertionFailure() << "never shown: " << text;
        }
        ScreenModel then(height, width);
        then.feed(std::string_view(output).substr(0, found + text.size()));
        return sameGrid(then.visible(), gridRows(grid, height), "the window then");
    }

private:
    void update() {
        const std::string& output = session.output();
        model.feed(std::string_view(output).substr(fed));
        fed = output.size();
    }

    unsigned short height;
    unsigned short width;
    PtySession session;
    ScreenModel model;
    std::size_t fed = 0;
};
