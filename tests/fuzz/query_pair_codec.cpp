/*
 * Turns a byte string into a pair of texts and back. Decoding takes input of any length, and a
 * pair from encode decodes to the same pair unless its ID was cut.
 */
#include "query_pair_codec.h"

#include <algorithm>

namespace {

constexpr qsizetype kLongestId = 255;

QString unitsFrom(const std::uint8_t *bytes, qsizetype units)
{
    QString text(units, Qt::Uninitialized);
    for (qsizetype k = 0; k < units; ++k)
        text[k] = QChar(char16_t(bytes[2 * k] | bytes[2 * k + 1] << 8));
    return text;
}

void appendUnits(QByteArray &bytes, QStringView text)
{
    for (const QChar unit : text) {
        bytes.append(char(unit.unicode() & 0xFF));
        bytes.append(char(unit.unicode() >> 8));
    }
}

} // namespace

QueryPairCodec::Pair QueryPairCodec::decode(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return {};
    const auto units = qsizetype((size - 1) / 2);
    // A length byte beyond the units present gives them all to the ID: 6 bytes hold 2 units, so a
    // first byte of 200 counts as 2 and the ticket is empty.
    const qsizetype idUnits = std::min<qsizetype>(data[0], units);
    return {unitsFrom(data + 1, idUnits), unitsFrom(data + 1 + 2 * idUnits, units - idUnits)};
}

QByteArray QueryPairCodec::encode(const QString &id, const QString &ticket)
{
    const QStringView idUnits = QStringView(id).left(kLongestId);
    QByteArray bytes(1, char(idUnits.size()));
    appendUnits(bytes, idUnits);
    appendUnits(bytes, ticket);
    return bytes;
}
