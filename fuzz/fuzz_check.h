// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <cstdio>
#include <cstdlib>

// A property that must hold for every input: when it does not, the input is
// a finding; abort so the fuzzer keeps it.
#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition);                      \
            std::abort();                                                                                              \
        }                                                                                                              \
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

// Reads structured fuzz input front to back; past its end every read gives
// zeros or nothing, so any input is a complete run.
class FuzzReader
{
public:
    FuzzReader(const unsigned char *bytes, size_t length)
        : data(bytes)
        , size(length)
    {
    }

    bool atEnd() const { return at >= size; }

    unsigned byte() { return at < size ? data[at++] : 0u; }

    // Four bytes, least significant first: any int.
    int number()
    {
        quint32 value = 0;
        for (int i = 0; i < 4; ++i)
            value |= quint32(byte()) << (8 * i);
        return int(value);
    }

    QByteArray bytes(size_t count)
    {
        const size_t take = count < size - at ? count : size - at;
        const QByteArray result(reinterpret_cast<const char *>(data + at), int(take));
        at += take;
        return result;
    }

    // A length byte, then that many bytes.
    QByteArray piece() { return bytes(byte()); }

    // Two length bytes (least significant first), then that many bytes:
    // room for a whole settings record.
    QByteArray longPiece()
    {
        const size_t length = byte();
        return bytes(length | size_t(byte()) << 8);
    }

private:
    const unsigned char *data;
    size_t size;
    size_t at = 0;
};
