// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "cli/login_attempts.h"

#include <functional>
#include <memory>

SettingsRead *logInWithFirstAccepted(UnitSettingsCapability &units, const DeviceRecord &unit,
                                     const QList<Credentials> &pairs, QObject *parent)
{
    auto *login = new SettingsRead(parent);
    UnitSettingsCapability *capability = &units;
    auto attempt = std::make_shared<std::function<void(int)>>();
    // The function holds itself only through the connection of the attempt
    // under way, so it goes with the last one.
    *attempt = [login, capability, unit, pairs, next = std::weak_ptr(attempt)](int index) {
        SettingsRead *read = capability->logIn(unit, pairs.at(index));
        QObject::connect(read, &Operation::finished, login,
                         [login, read, index, pairs, keep = next.lock()](const Failure &failure) {
                             if (failure.code == FailureCode::Refused && index + 1 < pairs.size())
                                 (*keep)(index + 1);
                             else if (!failure.failed() && read->settings())
                                 login->finish(*read->settings());
                             else
                                 login->finish(failure);
                         });
    };
    (*attempt)(0);
    return login;
}
