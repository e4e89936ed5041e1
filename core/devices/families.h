// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QString>

#include <memory>
#include <optional>

#include "core/devices/device_family.h"

class CredentialStore;
class DatagramNetwork;

// Every family, in the order of the product selector.
inline constexpr Family kFamilies[] = {Family::Corvanta, Family::Vortelan, Family::Telvo};

std::unique_ptr<DeviceFamily> createFamily(Family family, DatagramNetwork &network, CredentialStore &credentials,
                                           QObject *parent = nullptr);
// The family a command-line name ("corvanta", "vortelan", "telvo") stands for.
std::optional<Family> familyFromKey(const QString &key);
