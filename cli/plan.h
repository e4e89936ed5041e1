// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "cli/message.h"
#include "cli/unit_address.h"
#include "cli/unit_changes.h"
#include "core/devices/device_rules.h"

// A provisioning plan: one row per unit, named by MAC, with what it is to
// take. Written as CSV whose header names `mac` and any of ip, mask,
// gateway, dhcp, name, baud, flow and work_mode; an empty cell leaves that
// setting as the unit holds it. show's CSV is a plan as it stands: its
// `address` column is taken and ignored (a unit is matched by its MAC), and
// a unit on DHCP keeps the ip, mask and gateway cells show printed for it
// without them being asked for.
struct PlanRow
{
    int line = 0;
    UnitAddress unit;
    UnitChanges changes;
};

// One thing wrong in a plan: where, and what.
struct PlanProblem
{
    int line = 0;
    int column = 0;  // from 1; 0 when it is the row's, not a cell's
    QString field;   // the column's name, when the header names it
    Message message; // "'10.0.0.300' is not an IPv4 address"

    // "line 3, column 2 (ip): '10.0.0.300' is not an IPv4 address"
    Message text() const;
};

struct Plan
{
    QStringList columns; // the header's column names, lower case
    QList<PlanRow> rows;
    // Everything wrong in it, in the order of the text; a plan with
    // problems has no rows to act on.
    QList<PlanProblem> problems;
};

struct PlanResult
{
    Plan plan;
    // The first problem's text, in the user's language; empty when the
    // plan was read.
    QString error;

    bool ok() const { return plan.problems.isEmpty(); }
};

PlanResult parsePlan(const QByteArray &csv);

// Where a plan row gives an addressing field: "line 3, column 2 (ip)", or
// "line 3 (gateway)" when the plan has no such column.
Message planCell(const QStringList &columns, int line, AddressingField field);
