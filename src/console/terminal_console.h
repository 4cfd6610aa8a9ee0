#pragma once

#include <chrono>
#include <memory>

#include "console/console.h"
#include "console/music_player.h"

// The real console on a POSIX terminal: standard input and output, ANSI escapes for
// clearing and colours (only when output is a terminal), single-key waits without
// echo (only when input is a terminal). The terminal's settings are restored
// whichever way the game ends, signals included.
class TerminalConsole : public Console {
public:
    explicit TerminalConsole(std::unique_ptr<MusicPlayer> music);
    ~TerminalConsole() override;

    void clearScreen() override;
    void pause() override;
    void setColour(int colour) override;
    bool keyPending() override;
    void sleepMs(int milliseconds) override;
    void playMusic(const std::string& fileName, unsigned flags) override;
    void stopMusic() override;

private:
    void enterKeyMode(bool blocking);
    void leaveKeyMode();

    std::unique_ptr<MusicPlayer> music;
    bool inputIsTerminal;
    bool outputIsTerminal;
    bool inKeyMode = false;
    // A key pressed while text was being typed: it sped the text up and must not
    // also answer the next key wait.
    bool keyPressedWhileTyping = false;
    std::chrono::steady_clock::time_point nextWake{};
};
