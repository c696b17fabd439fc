#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// How the fuzzer's bytes become the two texts of a query: the first byte is the
// ID text's length in UTF-16 units, the units follow little-endian, the ID
// text's first and the ticket text's after them; an odd last byte is dropped.
class QueryPairCodec
{
public:
    struct Pair {
        QString id;
        QString ticket;
    };

    static Pair decode(const std::uint8_t *data, std::size_t size);
    // The ID text is cut to the 255 units the length byte can count.
    static QByteArray encode(const QString &id, const QString &ticket);
};
