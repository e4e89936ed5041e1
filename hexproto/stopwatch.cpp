/*
 * Wall-clock interval between begin and stop. While running, elapsedSeconds measures up to now;
 * otherwise it measures up to the stored end.
 */
#include "hexproto/stopwatch.h"

void Stopwatch::reset()
{
    start = {};
    end = {};
    running = false;
}

void Stopwatch::begin()
{
    start = std::chrono::system_clock::now();
    running = true;
}

void Stopwatch::stop()
{
    end = std::chrono::system_clock::now();
    running = false;
}

double Stopwatch::elapsedSeconds() const
{
    const auto until = running ? std::chrono::system_clock::now() : end;
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(until - start).count();
    // Integer division drops the sub-millisecond part: 1999999 ns becomes 1 ms, which is 0.001 s.
    return double(nanoseconds / 1000000) / 1000.0;
}
