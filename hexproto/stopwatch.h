#pragma once

#include <chrono>

// Wall-clock stopwatch of the discovery's listening window.
struct Stopwatch
{
    std::chrono::system_clock::time_point start{};
    std::chrono::system_clock::time_point end{};
    bool running = false;

    void reset();
    void begin();
    void stop();
    // Whole milliseconds elapsed, in seconds.
    double elapsedSeconds() const;
};
