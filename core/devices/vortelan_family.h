// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <memory>

#include "core/devices/capabilities.h"
#include "core/devices/head_pairing.h"
#include "core/devices/listening_family.h"

class BoardFinder;
class DatagramNetwork;

// "VORTELAN Devices": boards that answer key = value lines on the group
// 239.255.255.250, port 1900. Commands are single requests, to the group
// (naming the board by host name) or to the board's own address; a board
// acknowledges none, so a command is done once its datagram went out.
class VortelanFamily : public ListeningFamily, public HeadPairingCapability
{
    Q_OBJECT

public:
    static const FamilyTraits kTraits;
    // Boards keep answering for a while; the search ends after this.
    static constexpr int kListeningWindowMs = 15000;

    explicit VortelanFamily(DatagramNetwork &network, QObject *parent = nullptr);
    ~VortelanFamily() override;

    Failure open() override;

    Failure refusal(Command command, const DeviceRecord &board) const override;
    Operation *restart(const DeviceRecord &board) override;
    Operation *factoryReset(const DeviceRecord &board) override;
    Operation *applyAddressing(const DeviceRecord &board, const Addressing &addressing) override;
    QUrl webPage(const DeviceRecord &board) const override;
    Operation *applyHwid(const DeviceRecord &board, const QString &hwid) override;
    Operation *pairHeads(const DeviceRecord &main, const DeviceRecord &secondary) override;
    Operation *unpairHeads(const DeviceRecord &main, const DeviceRecord &partner) override;

private:
    Failure askEveryDevice() override;
    Operation *sendToGroup(const QList<QByteArray> &requests);
    Operation *sendHeadRequests(const headmode::HeadRequests &head);

    std::unique_ptr<BoardFinder> boards;
};
