// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <thread>

// The system's font configuration (every configuration file and the font
// caches) is read once per process, the first time a font is needed: a
// third of the time before the window can first be drawn. Read on a second
// thread from the very start, while the application connects to the
// display, it is ready when the form asks for its first font.
//
// Made before the QApplication; wait() before the first widget is built,
// so that Qt never starts a second read beside this one.
class FontWarmUp
{
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

    void wait();

private:
    std::thread reader;
};
