// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

// Registers the embedded images; safe to call more than once.
void ensureResources();

// The images the program carries.
extern const char kBannerImage[];      // the banner's logo
extern const char kProgramIconImage[]; // the program's icon, as installed
extern const char kBoxIconImage[];     // the icon of the report boxes

// An image the program carries (a PNG), read as PNG straight away.
// Reading by file name would first load every image-format plugin on the
// system to ask whether one of them reads PNG: several libraries mapped
// before the window could be drawn, for images Qt reads itself.
// readBundledImage() may run on any thread; bundledImage() on the GUI
// thread only.
QImage readBundledImage(const char *path);
QPixmap bundledImage(const char *path);
