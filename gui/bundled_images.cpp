// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "gui/bundled_images.h"

#include <QImageReader>
#include <QLoggingCategory>

// Registers this library's embedded resources and reads its PNG images by resource path, logging
// failures in a category whose default shows warnings and worse. ensureResources() keeps a
// function-local static, whose initialiser C++ runs once even when several threads make the first
// call together. readBundledImage() calls it before every read, and bundledImage() wraps the
// result in a pixmap.
Q_LOGGING_CATEGORY(lcBundledImages, "darura.images", QtWarningMsg)

const char kBannerImage[] = ":/img/logos/Corvanta-logo_tag_new-01_resize.png";
const char kProgramIconImage[] = ":/img/logos/icon_logo_Corvanta.png";
const char kBoxIconImage[] = ":/img/logos/icon_Corvanta.png";

// The images live in this static library; they must be registered by hand.
static void registerResources()
{
    Q_INIT_RESOURCE(resources);
}

void ensureResources()
{
    static const bool registered = (registerResources(), true);
    Q_UNUSED(registered);
}

QImage readBundledImage(const char *path)
{
    ensureResources();
    QImageReader reader(QString::fromLatin1(path), QByteArrayLiteral("png"));
    // Without this, the reader could probe other formats when the PNG handler fails.
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    // A failed read is logged and its null image returned as is.
    if (image.isNull())
        qCWarning(lcBundledImages) << "cannot read" << path << reader.errorString();
    return image;
}

QPixmap bundledImage(const char *path)
{
    return QPixmap::fromImage(readBundledImage(path));
}
