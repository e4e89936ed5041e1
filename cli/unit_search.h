// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QList>
#include <QObject>

#include <functional>
#include <optional>

#include "cli/unit_address.h"
#include "core/devices/device_family.h"
#include "core/devices/device_list.h"

// One discovery of one family, to find the devices a command names. The
// devices are kept as the window lists them, so a board's partner is the
// one its "Paired" column names.
class UnitSearch : public QObject
{
    Q_OBJECT

public:
    explicit UnitSearch(DeviceFamily &family, QObject *parent = nullptr);
    ~UnitSearch() override;

    // Listens for the family's window, or less: the search ends as soon as
    // `complete` holds after a device answered.
    void start(std::function<bool()> complete);

    // The devices that answered as `unit`, in the order they answered.
    QList<DeviceRecord> matching(const UnitAddress &unit) const;
    // The board listed as `board`'s partner, when there is one.
    std::optional<DeviceRecord> partnerOf(const DeviceRecord &board) const;
    const DeviceList &devices() const { return listed; }

signals:
    // The search could not run when `summary.failure` is set.
    void finished(const SearchSummary &summary);

private:
    void onDeviceFound(const DeviceRecord &device);
    void end(const SearchSummary &summary);

    DeviceFamily &family;
    DeviceList listed;
    std::function<bool()> complete;
    bool ended = false;
};
