// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "core/devices/listening_family.h"

ListeningFamily::ListeningFamily(const FamilyTraits &traits, int listeningWindowMs, QObject *parent)
    : DeviceFamily(traits, parent)
{
    // Tests fire it by name rather than wait for it.
    window.setObjectName(QStringLiteral("listeningTimer"));
    window.setSingleShot(true);
    window.setInterval(listeningWindowMs);
    connect(&window, &QTimer::timeout, this, &ListeningFamily::onWindowEnd);
}

void ListeningFamily::search()
{
    listed = 0;
    const Failure failure = askEveryDevice();
    if (!failure.failed()) {
        window.start();
        return;
    }
    window.stop();
    SearchSummary summary;
    summary.failure = failure;
    QTimer::singleShot(0, this, [this, summary] { emit searchFinished(summary); });
}

void ListeningFamily::cancelSearch()
{
    window.stop();
}

void ListeningFamily::list(const DeviceRecord &device)
{
    ++listed;
    emit deviceFound(device);
}

void ListeningFamily::onWindowEnd()
{
    SearchSummary summary;
    summary.devices = listed;
    emit searchFinished(summary);
}
