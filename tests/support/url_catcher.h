// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Stands in for the desktop's browser (QDesktopServices::setUrlHandler), so
// tests see what would have been opened and nothing is started.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls << url; }
};
