// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QList>
#include <QObject>

#include <memory>
#include <vector>

#include "cli/cli_options.h"
#include "cli/console.h"
#include "core/devices/device_family.h"
#include "core/devices/device_list.h"

// `discover`: the families search side by side, and every device is
// printed the moment it answers; the run is over when every family's
// listening window has passed.
class DiscoverRun : public QObject
{
    Q_OBJECT

public:
    DiscoverRun(const QList<DeviceFamily *> &families, OutputFormat format, Console &console,
                QObject *parent = nullptr);
    ~DiscoverRun() override;

    void start();

signals:
    void finished(int exitCode);

private:
    struct Listing
    {
        DeviceFamily *family = nullptr;
        std::unique_ptr<DeviceList> listed; // a device is printed once
        bool ended = false;
    };
    void onFound(Listing &listing, const DeviceRecord &device);
    void onEnded(Listing &listing, const SearchSummary &summary);

    OutputFormat format;
    Console &console;
    std::vector<Listing> listings;
    int devices = 0;
    bool failed = false;
};
