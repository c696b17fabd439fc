/*
 * Splits the roster into slices, starts one process of this program for each, and gathers the
 * entries they print as hex lines. The parent side is sealInWorkers(), which passes each child its
 * slice through workerArguments(); sealSlice() is the work done in the child. The two sides share
 * nothing but the command line, the roster file and the pipe.
 */
#include "sealing_workers.h"

#include <QCoreApplication>
#include <QProcess>

#include <memory>
#include <numeric>
#include <vector>

namespace rostersealer {

bool sealSlice(const QList<rostercheck::RosterRecord> &records, qsizetype first, qsizetype count,
               const sealed::Salt &salt, sealed::Cost cost, const std::function<void(const sealed::Entry &)> &sealedOne)
{
    // mid() cuts the range at the end of the list, so a count that reaches too far seals just the
    // records there are. On a failure the entries already handed on stay with the caller, who has
    // to judge them by the result.
    for (const rostercheck::RosterRecord &record : records.mid(first, count)) {
        const auto keys = sealed::EntryKeys::derive(record.idNumber, record.ticketNumber, salt, cost);
        const auto entry = keys ? sealed::sealEntry(*keys, salt, record.name, record.scoreText) : std::nullopt;
        if (!entry)
            return false;
        sealedOne(*entry);
    }
    return true;
}

// The order is fixed, since runWorker() reads by position. QProcess takes the arguments as a list,
// so a path with spaces needs no quoting.
QStringList workerArguments(const QString &rosterPath, qsizetype first, qsizetype count, const sealed::Salt &salt,
                            const QString &costText)
{
    const QByteArray saltBytes(reinterpret_cast<const char *>(salt.data()), qsizetype(salt.size()));
    return {QStringLiteral("--worker"),
            QString::number(first),
            QString::number(count),
            QStringLiteral("--salt"),
            QString::fromLatin1(saltBytes.toHex()),
            QStringLiteral("--cost"),
            costText,
            rosterPath};
}

std::optional<QList<sealed::Entry>> sealInWorkers(const QString &rosterPath, qsizetype recordCount, int jobs,
                                                  const sealed::Salt &salt, const QString &costText,
                                                  const std::function<void(const QString &)> &progress)
{
    std::vector<std::unique_ptr<QProcess>> workers;
    // Rounded up, so the slices cover all records: 10 records and 4 jobs give (10 + 3) / 4 = 3,
    // hence slices of 3, 3, 3 and 1. Fewer workers than jobs may start: 5 records and 4 jobs make
    // 2, 2 and 1. jobs must be at least 1.
    const qsizetype sliceSize = (recordCount + jobs - 1) / jobs;
    for (qsizetype first = 0; first < recordCount; first += sliceSize) {
        auto worker = std::make_unique<QProcess>();
        // A worker's error messages go straight to this process's stderr, while its stdout stays a
        // pipe carrying entries alone.
        worker->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        worker->start(QCoreApplication::applicationFilePath(),
                      workerArguments(rosterPath, first, qMin(sliceSize, recordCount - first), salt, costText));
        workers.push_back(std::move(worker));
    }

    // Each worker writes an entry the moment it is sealed, so the lines read so far are the progress.
    std::vector<QByteArray> outputs(workers.size());
    // Counts only finished lines; one cut off between two reads is completed by the next append.
    const auto linesRead = [&outputs] {
        return std::accumulate(outputs.begin(), outputs.end(), qsizetype(0),
                               [](qsizetype sum, const QByteArray &output) { return sum + output.count('\n'); });
    };
    bool allSealed = true;
    qsizetype tenthsShown = 0;
    for (std::size_t index = 0; index < workers.size(); ++index) {
        // A worker may have finished while another was waited for; waitForFinished() then fails at once.
        while (workers[index]->state() != QProcess::NotRunning && !workers[index]->waitForFinished(500)) {
            // Drained while waiting for another, so that no worker blocks on a full pipe.
            for (std::size_t other = index; other < workers.size(); ++other) {
                workers[other]->waitForReadyRead(0);
                outputs[other] += workers[other]->readAllStandardOutput();
            }
            // With 250 records, 60 lines give 600 / 250 = 2 and a message, 70 still give 2 and
            // stay silent, 75 give 3. recordCount is not 0 here, as an empty roster starts no
            // worker.
            const qsizetype tenths = linesRead() * 10 / recordCount;
            if (tenths > tenthsShown)
                progress(QStringLiteral("sealed %1 of %2 records").arg(linesRead()).arg(recordCount));
            tenthsShown = qMax(tenths, tenthsShown);
        }
        // Takes what was still buffered when the worker ended.
        outputs[index] += workers[index]->readAllStandardOutput();
        // A failure does not end the loop, so the remaining workers are still waited for and
        // drained.
        allSealed &= workers[index]->exitStatus() == QProcess::NormalExit && workers[index]->exitCode() == 0;
    }

    QList<sealed::Entry> entries;
    // Slices were started in roster order and outputs keeps that order, whichever worker finished
    // first.
    for (const QByteArray &output : outputs) {
        for (const QByteArray &line : output.split('\n')) {
            const QByteArray bytes = QByteArray::fromHex(line.trimmed());
            // Drops the empty piece that split() leaves after the last newline, and any line cut
            // short.
            if (bytes.size() == qsizetype(sealed::kEntrySize)) {
                sealed::Entry &entry = entries.emplace_back();
                std::copy(bytes.begin(), bytes.end(), entry.begin());
            }
        }
    }
    // The count also catches a worker that never started or whose output was incomplete.
    if (!allSealed || entries.size() != recordCount)
        return std::nullopt;
    return entries;
}

} // namespace rostersealer
