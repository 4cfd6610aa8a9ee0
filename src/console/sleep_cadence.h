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
    using Clock = std::chrono::steady_clock;

    // When a sleep of `milliseconds` that starts `now` is to wake, by the rule above.
    Clock::time_point wakeAfter(Clock::time_point now, int milliseconds) {
        if (nextWake + kLargestLag < now) {
            nextWake = now;
        }
        nextWake += std::chrono::milliseconds(milliseconds);
        return nextWake;
    }

    void sleep(int milliseconds) {
        std::this_thread::sleep_until(wakeAfter(Clock::now(), milliseconds));
    }

private:
    static constexpr std::chrono::milliseconds kLargestLag{50};
    Clock::time_point nextWake{};
};
