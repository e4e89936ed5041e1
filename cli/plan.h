// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "cli/unit_address.h"
#include "cli/unit_changes.h"
#include "core/devices/device_rules.h"

// A provisioning plan: one row per unit, named by MAC, with what it is to
// take. Written as CSV whose header names `mac` and any of ip, mask,
// gateway, dhcp, name, baud, flow and work_mode; an empty cell leaves that
// setting as the unit holds it.
struct PlanRow
{
    int line = 0;
    UnitAddress unit;
    UnitChanges changes;
};

struct Plan
{
    QStringList columns; // the header's column names, lower case
    QList<PlanRow> rows;
};

struct PlanResult
{
    Plan plan;
    // Empty when the plan was read; otherwise where and what, e.g.
    // "line 3, column 2 (ip): '10.0.0.300' is not an IPv4 address".
    QString error;

    bool ok() const { return error.isEmpty(); }
};

PlanResult parsePlan(const QByteArray &csv);

// Where a plan row gives an addressing field: "line 3, column 2 (ip)", or
// "line 3 (gateway)" when the plan has no such column.
QString planCell(const QStringList &columns, int line, AddressingField field);
