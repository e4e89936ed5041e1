// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "lab_guard.h"

#include <QNetworkInterface>

// Ready only when LAB_APP_IF and LAB_DEV_NS are both set and every interface the process sees is
// "lo" or the one LAB_APP_IF names; otherwise ready stays false and reason says which check
// failed.
LabStatus labStatus()
{
    LabStatus status;
    const QString appInterface = qEnvironmentVariable("LAB_APP_IF");
    if (appInterface.isEmpty() || qEnvironmentVariableIsEmpty("LAB_DEV_NS")) {
        status.reason = QStringLiteral("not started by tests/lab/netlab.sh (LAB_APP_IF/LAB_DEV_NS unset)");
        return status;
    }
    const auto interfaces = QNetworkInterface::allInterfaces();
    // One stray interface is enough to refuse, and the reason names only the first found.
    for (const QNetworkInterface &interface : interfaces) {
        if (interface.name() != QLatin1String("lo") && interface.name() != appInterface) {
            status.reason
                = QStringLiteral("interface %1 is visible; refusing to send outside the lab").arg(interface.name());
            return status;
        }
    }
    status.ready = true;
    return status;
}
