// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

// The script the hex client fuzz target reads and its seeds are written in:
// an action byte, then the action's arguments.
namespace hexscript {

enum Action : unsigned char {
    Queue,       // operation byte, then the operation's arguments
    Deliver,     // sender byte, then a long piece: a datagram to the bound port
    StartQueued, // lets the client start what it queued
    ExpireTimer, // byte: which of its waits to end first
    FailNextBind,
    FailNextSend,
    Abort,
    QueueOnCompletion, // operation byte: queued by whoever learns of the next end
    Destroy,
    LateAnswer, // byte: how many read frames back, byte: record or refusal; from the unit, now
    ActionCount,
};

enum Operation : unsigned char {
    Read,
    TryCredentials, // two pieces: user name, password
    Restart,
    FactoryReset,
    SaveSerial,       // three numbers: BaudRate, WorkMode and FlowControl values
    ApplyNetwork,     // mode byte ("00", "80", or a piece), three pieces: address, gateway, mask
    WriteName,        // a piece
    WriteCredentials, // two pieces
    OperationCount,
};

} // namespace hexscript
