#include "sealing_workers.h"

#include <QCoreApplication>
#include <QProcess>

#include <memory>
#include <vector>

namespace rostersealer {

std::optional<QList<sealed::Entry>> sealSlice(const QList<rostercheck::RosterRecord> &records, qsizetype first,
                                              qsizetype count, const sealed::Salt &salt, sealed::Cost cost)
{
    QList<sealed::Entry> entries;
    for (const rostercheck::RosterRecord &record : records.mid(first, count)) {
        const auto keys = sealed::EntryKeys::derive(record.idNumber, record.ticketNumber, salt, cost);
        const auto entry = keys ? sealed::sealEntry(*keys, salt, record.name, record.scoreText) : std::nullopt;
        if (!entry)
            return std::nullopt;
        entries.append(*entry);
    }
    return entries;
}

QStringList workerArguments(const QString &rosterPath, qsizetype first, qsizetype count, const sealed::Salt &salt,
                            const QString &costText)
{
    const QByteArray saltBytes(reinterpret_cast<const char *>(salt.data()), qsizetype(salt.size()));
    return {QStringLiteral("--worker"), QString::number(first), QString::number(count),
            QStringLiteral("--salt"), QString::fromLatin1(saltBytes.toHex()),
            QStringLiteral("--cost"), costText, rosterPath};
}

std::optional<QList<sealed::Entry>> sealInWorkers(const QString &rosterPath, qsizetype recordCount, int jobs,
                                                  const sealed::Salt &salt, const QString &costText)
{
    std::vector<std::unique_ptr<QProcess>> workers;
    const qsizetype sliceSize = (recordCount + jobs - 1) / jobs;
    for (qsizetype first = 0; first < recordCount; first += sliceSize) {
        auto worker = std::make_unique<QProcess>();
        worker->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        worker->start(QCoreApplication::applicationFilePath(),
                      workerArguments(rosterPath, first, qMin(sliceSize, recordCount - first), salt, costText));
        workers.push_back(std::move(worker));
    }

    QList<sealed::Entry> entries;
    bool allSealed = true;
    for (const auto &worker : workers) {
        worker->waitForFinished(-1);
        allSealed &= worker->exitStatus() == QProcess::NormalExit && worker->exitCode() == 0;
        for (const QByteArray &line : worker->readAllStandardOutput().split('\n')) {
            const QByteArray bytes = QByteArray::fromHex(line.trimmed());
            if (bytes.size() == qsizetype(sealed::kEntrySize)) {
                sealed::Entry &entry = entries.emplace_back();
                std::copy(bytes.begin(), bytes.end(), entry.begin());
            }
        }
    }
    if (!allSealed || entries.size() != recordCount)
        return std::nullopt;
    return entries;
}

} // namespace rostersealer
