#pragma once

#include <chrono>
#include <thread>

// The pace of the typed-out texts on a real console. Consecutive sleeps keep a steady
// cadence: each wakes a fixed time after the previous wake-up, so the time spent
// printing does not add up over a long text. A stall longer than that (a busy machine,
// the game suspended with Ctrl-Z) is not made up afterwards: catching up would pour
// the missed letters out at once, and the text is there to be read at its pace, so
// the cadence starts afresh instead.
class SleepCadence {
public:
    void sleep(int milliseconds) {
        const auto now = std::chrono::steady_clock::now();
        if (nextWake + kLargestLag < now) {
            nextWake = now;
        }
        nextWake += std::chrono::milliseconds(milliseconds);
        std::this_thread::sleep_until(nextWake);
    }

private:
    static constexpr std::chrono::milliseconds kLargestLag{50};
    std::chrono::steady_clock::time_point nextWake{};
};
