// The sealed roster's costs at one Argon2id setting (the release one by
// default): a query's time, hit and miss, and the memory it takes; then the
// sealing of the whole roster by roster_sealer on 2 and on all cores, against
// the ideal of 1345 derivations shared evenly.
//
//   sealed_query_bench [--cost OPS:MIB] [--cores N] [--no-sealing]

#include "sealed_search/entry_cipher.h"
#include "sealed_search/sealed_table.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRounds = 9;
constexpr int kRosterRecords = 1345;

long peakResidentKiB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double medianMs(std::vector<double> samples)
{
    std::ranges::sort(samples);
    return samples[samples.size() / 2];
}

// Medians of alternating rounds of each query, so that a change in the
// machine's load falls on all of them alike.
template <typename... Queries>
std::array<double, sizeof...(Queries)> timeQueries(Queries... queries)
{
    std::array<std::vector<double>, sizeof...(Queries)> samples;
    for (int round = 0; round < kRounds; ++round) {
        std::size_t which = 0;
        (
            (void)[&] {
                QElapsedTimer timer;
                timer.start();
                queries();
                samples[which++].push_back(timer.nsecsElapsed() / 1e6);
            }(),
            ...);
    }
    std::array<double, sizeof...(Queries)> medians {};
    std::ranges::transform(samples, medians.begin(), medianMs);
    return medians;
}

double sealingSeconds(const QString &cost, int jobs)
{
    QTemporaryDir scratch;
    QElapsedTimer timer;
    timer.start();
    const int exitCode =
        QProcess::execute(QStringLiteral(ROSTER_SEALER),
                          {QStringLiteral("--cost"), cost, QStringLiteral("--jobs"), QString::number(jobs),
                           QStringLiteral(BUILT_IN_ROSTER), scratch.filePath(QStringLiteral("sealed_entries.cpp"))});
    return exitCode == 0 ? timer.elapsed() / 1e3 : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const auto option = [&](const char *name, const QString &fallback) {
        const qsizetype at = arguments.indexOf(QLatin1String(name));
        return at > 0 ? arguments.value(at + 1, fallback) : fallback;
    };
    const QString costText = option("--cost", QStringLiteral("3:128"));
    const int allCores = option("--cores", QString::number(QThread::idealThreadCount())).toInt();
    const sealed::Cost cost {costText.section(u':', 0, 0).toUInt(), costText.section(u':', 1, 1).toUInt()};

    const long residentBefore = peakResidentKiB();
    // A table of one record, sealed here at this cost: the lookup among 1345
    // tags is a binary search of eleven steps, nothing beside the derivation.
    const QString id = QStringLiteral("990521199706215417");
    const QString ticket = QStringLiteral("2322021424");
    sealed::Salt salt {};
    const auto keys = sealed::EntryKeys::derive(id, ticket, salt, cost);
    const auto entry =
        keys ? sealed::sealEntry(*keys, salt, QStringLiteral("康伦峰"), QStringLiteral("78.8  ")) : std::nullopt;
    if (!entry) {
        std::fprintf(stderr, "cannot derive at %s\n", qPrintable(costText));
        return 1;
    }
    const sealed::SealedTable table({salt, cost, *entry});

    bool answered = true;
    const auto [hitMs, missMs, rejectMs] =
        timeQueries([&] { answered &= table.find(id, ticket).has_value(); },
                    [&] { answered &= !table.find(id, QStringLiteral("2322021425")); },
                    [&] { answered &= !table.find(id, QStringLiteral("232202142")); });
    if (!answered) {
        std::fprintf(stderr, "a query gave the wrong answer\n");
        return 1;
    }
    std::printf("Argon2id %u passes, %u MiB, one thread\n", cost.opsLimit, cost.memoryMiB);
    std::printf("query, hit:                 %9.1f ms (median of %d)\n", hitMs, kRounds);
    std::printf("query, miss:                %9.1f ms, %.3f of a hit\n", missMs, missMs / hitMs);
    std::printf("query, malformed ticket:    %9.2f us (answered by its format)\n", rejectMs * 1000);
    std::printf("peak resident memory:       %9.1f MiB (%.1f MiB before the first derivation)\n",
                peakResidentKiB() / 1024.0, residentBefore / 1024.0);
    std::printf("derivations per core-second: %8.2f\n", 1000.0 / hitMs);
    if (arguments.contains(QLatin1String("--no-sealing")))
        return 0;

    for (const int jobs : {2, allCores}) {
        const double seconds = sealingSeconds(costText, jobs);
        const double ideal = kRosterRecords * hitMs / 1000.0 / jobs;
        std::printf("sealing %d records, %2d processes: %7.1f s, %.2f of the ideal %.1f s\n", kRosterRecords, jobs,
                    seconds, seconds / ideal, ideal);
    }
    return 0;
}
