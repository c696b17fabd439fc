// Writes the fuzzer's seed corpus: every roster pair, and near misses of a
// sample of them, the kinds of slip a user makes.
#include "full_width_digits.h"
#include "query_pair_codec.h"
#include "roster_oracle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

// Records 0, 10, 20 and so on get near misses.
constexpr qsizetype kNearMissEvery = 10;

// The result differs from any text that isn't empty: a last '0' becomes '1', any other last
// character '0', so "120" gives "121" and "12X" gives "120". An empty text comes back as it is,
// since back() needs a character.
QString lastReplaced(QString text)
{
    if (!text.isEmpty())
        text.back() = text.back() == u'0' ? u'1' : u'0';
    return text;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SEED_DIRECTORY\n", argv[0]);
        return 2;
    }
    QDir directory(QString::fromLocal8Bit(argv[1]));
    // Creates the directory itself with any missing parents; one that exists already counts as
    // success.
    if (!directory.mkpath(QStringLiteral(".")))
        return 1;

    int written = 0;
    // A seed that can't be opened or written is skipped without ending the run; it's only missing
    // from the count.
    const auto write = [&](const QString &name, const QString &id, const QString &ticket) {
        QFile seed(directory.filePath(name));
        if (seed.open(QIODevice::WriteOnly) && seed.write(QueryPairCodec::encode(id, ticket)) >= 0)
            ++written;
    };
    // Encodes to a single zero byte, the length of an empty ID.
    write(QStringLiteral("empty"), QString(), QString());

    const RosterOracle oracle;
    const QList<RosterOracle::Record> &records = oracle.records();
    for (qsizetype k = 0; k < records.size(); ++k) {
        const RosterOracle::Record &record = records[k];
        const QString slot = QString::number(record.slot);
        write(QStringLiteral("hit-%1").arg(slot), record.id, record.ticket);
        if (k % kNearMissEvery != 0)
            continue;
        // The last record takes the first one's ticket. With a single record the pair crosses with
        // itself, so it's a hit.
        const RosterOracle::Record &next = records[(k + 1) % records.size()];
        write(QStringLiteral("id-slip-%1").arg(slot), lastReplaced(record.id), record.ticket);
        write(QStringLiteral("ticket-slip-%1").arg(slot), record.id, lastReplaced(record.ticket));
        write(QStringLiteral("lowercase-%1").arg(slot), record.id.toLower(), record.ticket);
        write(QStringLiteral("swapped-%1").arg(slot), record.ticket, record.id);
        write(QStringLiteral("crossed-%1").arg(slot), record.id, next.ticket);
        write(QStringLiteral("space-%1").arg(slot), record.id + u' ', record.ticket);
        write(QStringLiteral("line-break-%1").arg(slot), record.id, record.ticket + u'\n');
        write(QStringLiteral("full-width-%1").arg(slot), fullWidthDigits(record.id), record.ticket);
        write(QStringLiteral("id-only-%1").arg(slot), record.id, QString());
    }
    std::printf("%d seeds in %s\n", written, qPrintable(directory.path()));
    // One written seed is enough for success.
    return written > 0 ? 0 : 1;
}
