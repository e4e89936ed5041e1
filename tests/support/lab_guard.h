// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QString>
#include <QtTest>

// Tests that send datagrams run only inside the network lab (see
// tests/lab/netlab.sh): the process must see no interface but `lo` and the
// lab's veth, so nothing can leave through the machine's own network.
struct LabStatus
{
    bool ready = false;
    QString reason;
};

LabStatus labStatus();

// Skips the test (fails it when CI is set) unless the lab is around us.
#define REQUIRE_LAB()                                                                                                  \
    do {                                                                                                               \
        const LabStatus lab_ = labStatus();                                                                            \
        if (!lab_.ready) {                                                                                             \
            if (qEnvironmentVariableIsSet("CI"))                                                                       \
                QFAIL(qPrintable(QStringLiteral("network lab required in CI: ") + lab_.reason));                       \
            QSKIP(qPrintable(QStringLiteral("network lab not available: ") + lab_.reason));                            \
        }                                                                                                              \
    } while (false)
