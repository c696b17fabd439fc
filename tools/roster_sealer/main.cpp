#include "roster_checker.h"
#include "rows_source.h"
#include "sealed_entries_source.h"
#include "sealing_workers.h"
#include "tool_streams.h"

#include <sodium.h>

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <cstdio>

namespace {

const QString kUsage = QStringLiteral(
    "usage: roster_sealer --cost OPSLIMIT:MEMORY_MIB [--jobs N] [--salt-file FILE] ROSTER_CSV OUTPUT_CPP\n"
    "       roster_sealer --make-salt FILE");

int fail(const QString &message)
{
    rostercheck::printError(message);
    return 1;
}

std::optional<sealed::Cost> parseCost(const QString &text)
{
    const auto match = QRegularExpression(QStringLiteral("^([1-9][0-9]{0,8}):([1-9][0-9]{0,5})$")).match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return sealed::Cost{match.captured(1).toUInt(), match.captured(2).toUInt()};
}

sealed::Salt randomSalt()
{
    sealed::Salt salt{};
    randombytes_buf(salt.data(), salt.size());
    return salt;
}

std::optional<sealed::Salt> saltFromBytes(const QByteArray &bytes)
{
    if (bytes.size() != qsizetype(sealed::kSaltSize))
        return std::nullopt;
    sealed::Salt salt{};
    std::copy(bytes.begin(), bytes.end(), salt.begin());
    return salt;
}

// Leaves an existing salt alone: the build directory keeps its salt for good.
int makeSalt(const QString &path)
{
    if (QFile::exists(path))
        return 0;
    const sealed::Salt salt = randomSalt();
    QString errorText;
    if (!rostercheck::writeIfChanged(path, QByteArray(reinterpret_cast<const char *>(salt.data()), salt.size()),
                                     &errorText))
        return fail(QStringLiteral("%1: cannot write: %2").arg(path, errorText));
    return 0;
}

std::optional<QList<rostercheck::RosterRecord>> readRoster(const QString &path)
{
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("%1: cannot read: %2").arg(path, input.errorString()));
        return std::nullopt;
    }
    const rostercheck::RosterCheckResult result = rostercheck::checkRoster(input.readAll());
    for (const QString &line : rostercheck::describeFaults(path, result.faults))
        fail(line);
    if (!result.faults.isEmpty())
        return std::nullopt;
    return result.records;
}

int runWorker(const QStringList &arguments)
{
    // arguments: --worker FIRST COUNT --salt HEX --cost COST CSV
    const auto salt = saltFromBytes(QByteArray::fromHex(arguments.value(5).toLatin1()));
    const auto cost = parseCost(arguments.value(7));
    const auto records = readRoster(arguments.value(8));
    if (arguments.size() != 9 || !salt || !cost || !records)
        return fail(QStringLiteral("roster_sealer: bad worker arguments"));
    const auto entries = rostersealer::sealSlice(*records, arguments[2].toLongLong(), arguments[3].toLongLong(),
                                                 *salt, *cost);
    if (!entries)
        return fail(QStringLiteral("roster_sealer: cannot seal (out of memory for Argon2id?)"));
    for (const sealed::Entry &entry : *entries) {
        const QByteArray line = QByteArray(reinterpret_cast<const char *>(entry.data()), entry.size()).toHex() + '\n';
        std::fwrite(line.constData(), 1, std::size_t(line.size()), stdout);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    rostercheck::useBinaryStderr();
    QCoreApplication application(argc, argv);
    if (sodium_init() < 0)
        return fail(QStringLiteral("roster_sealer: libsodium cannot start"));
    QStringList arguments = application.arguments();
    if (arguments.value(1) == u"--worker")
        return runWorker(arguments);
    if (arguments.size() == 3 && arguments[1] == u"--make-salt")
        return makeSalt(arguments[2]);

    QString costText, saltPath;
    int jobs = 0;
    arguments.removeFirst();
    while (arguments.size() > 2 && arguments.first().startsWith(u"--")) {
        const QString option = arguments.takeFirst();
        const QString value = arguments.takeFirst();
        if (option == u"--cost")
            costText = value;
        else if (option == u"--salt-file")
            saltPath = value;
        else if (option == u"--jobs")
            jobs = value.toInt();
        else
            return fail(kUsage);
    }
    const auto cost = parseCost(costText);
    if (arguments.size() != 2 || !cost || jobs < 0)
        return fail(kUsage);
    const QString rosterPath = arguments[0];
    const QString outputPath = arguments[1];

    std::optional<sealed::Salt> salt = randomSalt();
    if (!saltPath.isEmpty()) {
        QFile saltFile(saltPath);
        salt = saltFile.open(QIODevice::ReadOnly) ? saltFromBytes(saltFile.readAll()) : std::nullopt;
        if (!salt)
            return fail(QStringLiteral("%1: should hold exactly %2 bytes of salt").arg(saltPath).arg(sealed::kSaltSize));
    }
    const auto records = readRoster(rosterPath);
    if (!records)
        return 1;

    if (jobs == 0)
        jobs = QThread::idealThreadCount();
    auto entries = rostersealer::sealInWorkers(rosterPath, records->size(), jobs, *salt, costText);
    if (!entries)
        return fail(QStringLiteral("%1: sealing failed").arg(rosterPath));
    std::ranges::sort(*entries);
    // A repeated pair is a roster fault already; equal tags of two pairs would lose one of them.
    if (std::ranges::adjacent_find(*entries, [](const auto &a, const auto &b) {
            return std::equal(a.begin(), a.begin() + sealed::kTagSize, b.begin());
        }) != entries->end())
        return fail(QStringLiteral("%1: two records share a tag").arg(rosterPath));

    QString errorText;
    if (!rostercheck::writeIfChanged(outputPath, rostersealer::sealedEntriesSource(*salt, *cost, *entries), &errorText))
        return fail(QStringLiteral("%1: cannot write: %2").arg(outputPath, errorText));
    return 0;
}
