// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <cstdio>
#include <cstdlib>

// A property that must hold for every input: when it does not, the input is
// a finding; abort so the fuzzer keeps it.
#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)

// Splits fuzz input into pieces: a length byte, then that many bytes.
#include <QByteArray>
#include <QList>

inline QList<QByteArray> fuzzPieces(const unsigned char *data, size_t size, int maxPieces = 64)
{
    QList<QByteArray> pieces;
    size_t at = 0;
    while (at < size && pieces.size() < maxPieces) {
        const size_t length = data[at++];
        const size_t take = length < size - at ? length : size - at;
        pieces << QByteArray(reinterpret_cast<const char *>(data + at), int(take));
        at += take;
    }
    return pieces;
}
