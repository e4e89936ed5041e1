// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "gui/font_warm_up.h"

#include <fontconfig/fontconfig.h>

// The thread starts as the object is built and does nothing but FcInit.
FontWarmUp::FontWarmUp()
    : reader([] { FcInit(); })
{
}

FontWarmUp::~FontWarmUp()
{
    wait();
}

void FontWarmUp::wait()
{
    // The joinable check lets wait() run more than once, so the destructor can call it again after
    // an explicit wait().
    if (reader.joinable())
        reader.join();
}
