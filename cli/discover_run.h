// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QElapsedTimer>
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
    // A family whose port another run holds is searched again until
    // `portWaitMs` has passed.
    DiscoverRun(const QList<DeviceFamily *> &families, OutputFormat format, Console &console, int portWaitMs = 0,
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
        // Boards whose partner may still answer, printed once it has, a
        // second after they answered, or when the search is over: so
        // that their line can name it.
        QList<int> held;
        bool waiting = false; // said that it waits for its port
        bool ended = false;
    };
    void onFound(Listing &listing, const DeviceRecord &device);
    void onEnded(Listing &listing, const SearchSummary &summary);
    void print(const Listing &listing, int row);
    bool waitsForPort(Listing &listing, const Failure &failure);

    OutputFormat format;
    Console &console;
    std::vector<Listing> listings;
    int devices = 0;
    int portWaitMs = 0;
    QElapsedTimer portWait; // since a port was first found busy
    bool failed = false;
};
