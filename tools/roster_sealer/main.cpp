/*
 * Turns a roster CSV into a C++ source of sealed entries, and also makes the secret behind the
 * salt and checks a finished table against its roster. A sealing run checks the roster, hashes it
 * with the secret into a salt, has copies of this same program seal slices of it, then sorts the
 * collected entries and writes them out. Those copies come back in through main() under --worker
 * and report over stdout, one hex line an entry. Errors go through fail(), whose 1 becomes the
 * exit code. libsodium has to be started before any mode runs, since secrets, salts and keys all
 * come from it.
 */
#include "roster_checker.h"
#include "rows_source.h"
#include "sealed_entries_source.h"
#include "sealing_workers.h"
#include "table_check.h"
#include "tool_streams.h"

#include <sodium.h>

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace {

const QString kUsage = QStringLiteral(
    "usage: roster_sealer --cost OPSLIMIT:MEMORY_MIB [--jobs N] [--secret-file FILE] ROSTER_CSV OUTPUT_CPP\n"
    "       roster_sealer --make-secret FILE\n"
    "       roster_sealer --check FIRST COUNT ROSTER_CSV SEALED_CPP");

// The kept secret's size when made here; a given one may be any size BLAKE2b takes as a key.
constexpr std::size_t kSecretSize = crypto_generichash_KEYBYTES;

// Returns the exit code so that callers can write "return fail(...)"; where several faults are
// listed, it is called for the message alone.
int fail(const QString &message)
{
    rostercheck::printError(message);
    return 1;
}

// The pattern bounds both numbers before they are converted: at most 999999999 and 999999, so
// toUInt() cannot overflow. "3:256" gives {3, 256}; "0:256", "03:256" and an empty text give
// nullopt.
std::optional<sealed::Cost> parseCost(const QString &text)
{
    const auto match = QRegularExpression(QStringLiteral("^([1-9][0-9]{0,8}):([1-9][0-9]{0,5})$")).match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return sealed::Cost {match.captured(1).toUInt(), match.captured(2).toUInt()};
}

QByteArray randomSecret()
{
    QByteArray secret(kSecretSize, Qt::Uninitialized);
    randombytes_buf(secret.data(), std::size_t(secret.size()));
    return secret;
}

// The public salt: the kept secret's keyed hash of the roster's exact bytes, so
// that any change of the roster gives every record fresh keys and nonces, and
// the same roster and secret the same table.
sealed::Salt rosterSalt(const QByteArray &secret, const QByteArray &roster)
{
    // Hashed ahead of the roster, so the same secret used for another purpose would not yield this
    // hash. Changing the text changes every salt, and with it every table.
    static constexpr std::string_view kContext = "yanyuan-score-query sealed roster: salt";
    sealed::Salt salt {};
    crypto_generichash_state state;
    // BLAKE2b mixes the output length into the hash, so the length given here and the one given to
    // crypto_generichash_final() must be the same.
    crypto_generichash_init(&state, reinterpret_cast<const uchar *>(secret.constData()), std::size_t(secret.size()),
                            salt.size());
    crypto_generichash_update(&state, reinterpret_cast<const uchar *>(kContext.data()), kContext.size());
    crypto_generichash_update(&state, reinterpret_cast<const uchar *>(roster.constData()), std::size_t(roster.size()));
    crypto_generichash_final(&state, salt.data(), salt.size());
    // The state was set up from the secret, so it is not left behind on the stack.
    sodium_memzero(&state, sizeof state);
    return salt;
}

// The exact size keeps the copy within the array. QByteArray::fromHex() skips characters that are
// not hex, so a damaged salt usually shows up here as a short one.
std::optional<sealed::Salt> saltFromBytes(const QByteArray &bytes)
{
    if (bytes.size() != qsizetype(sealed::kSaltSize))
        return std::nullopt;
    sealed::Salt salt {};
    std::copy(bytes.begin(), bytes.end(), salt.begin());
    return salt;
}

// Prints its own error, so a caller that gets nullopt can simply stop.
std::optional<QByteArray> readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("%1: cannot read: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    return file.readAll();
}

// Leaves an existing secret alone: the build directory keeps its secret for good.
int makeSecret(const QString &path)
{
    if (QFile::exists(path))
        return 0;
    QString errorText;
    if (!rostercheck::writeIfChanged(path, randomSecret(), &errorText))
        return fail(QStringLiteral("%1: cannot write: %2").arg(path, errorText));
    return 0;
}

// All or nothing: every fault is printed, and a single one withholds all records, so nothing is
// sealed or checked from a faulty roster. The path serves only to name the file in the messages.
std::optional<QList<rostercheck::RosterRecord>> checkedRecords(const QString &path, const QByteArray &roster)
{
    const rostercheck::RosterCheckResult result = rostercheck::checkRoster(roster);
    for (const QString &line : rostercheck::describeFaults(path, result.faults))
        fail(line);
    if (!result.faults.isEmpty())
        return std::nullopt;
    return result.records;
}

// Index 0 is the program's path, which puts the salt's hex at 5, the cost at 7 and the CSV at 8,
// the order workerArguments() builds. value() yields an empty string for a missing index, so these
// reads may come before the count is checked.
int runWorker(const QStringList &arguments)
{
    // arguments: --worker FIRST COUNT --salt HEX --cost COST CSV
    const auto salt = saltFromBytes(QByteArray::fromHex(arguments.value(5).toLatin1()));
    const auto cost = parseCost(arguments.value(7));
    const auto roster = readFile(arguments.value(8));
    const auto records = roster ? checkedRecords(arguments.value(8), *roster) : std::nullopt;
    // Must stay ahead of the sealing, which uses arguments[2] and arguments[3] directly.
    if (arguments.size() != 9 || !salt || !cost || !records)
        return fail(QStringLiteral("roster_sealer: bad worker arguments"));
    bool written = true;
    const bool sealed = rostersealer::sealSlice(
        *records, arguments[2].toLongLong(), arguments[3].toLongLong(), *salt, *cost, [&](const sealed::Entry &entry) {
            const QByteArray line =
                QByteArray(reinterpret_cast<const char *>(entry.data()), entry.size()).toHex() + '\n';
            // Flushed line by line, because the parent counts the lines it has received to tell
            // progress. One failed write keeps written false to the end, and the exit code then
            // makes the parent reject the run.
            written &= std::fwrite(line.constData(), 1, std::size_t(line.size()), stdout) == std::size_t(line.size())
                && std::fflush(stdout) == 0;
        });
    if (!sealed)
        return fail(QStringLiteral("roster_sealer: cannot seal (out of memory for Argon2id?)"));
    return written ? 0 : 1;
}

// Opens records [FIRST, FIRST + COUNT) of the roster from a table this program sealed.
int checkTable(const QStringList &arguments)
{
    const auto roster = readFile(arguments[4]);
    const auto records = roster ? checkedRecords(arguments[4], *roster) : std::nullopt;
    // Read before either result is judged, so that one run reports the errors of both files.
    const auto source = readFile(arguments[5]);
    if (!records || !source)
        return 1;
    const auto table = rostersealer::TableCheck::fromSource(*source);
    if (!table)
        return fail(QStringLiteral("%1: not a sealed table").arg(arguments[5]));
    // faultsOf() looks up only the roster's own records and would not notice surplus entries, so
    // the counts are compared first.
    if (table->entryCount() != records->size())
        return fail(QStringLiteral("%1: %2 entries for %3 records")
                        .arg(arguments[5])
                        .arg(table->entryCount())
                        .arg(records->size()));
    const QStringList faults = table->faultsOf(*records, arguments[2].toLongLong(), arguments[3].toLongLong());
    // A fault begins with its record's line, so the message reads like "roster.csv:12: the record
    // does not open from the table".
    for (const QString &fault : faults)
        fail(arguments[4] + u':' + fault);
    return faults.isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    rostercheck::useBinaryStderr();
    QCoreApplication application(argc, argv);
    // sodium_init() returns 1 when the library is already running, so only a negative result is a
    // failure.
    if (sodium_init() < 0)
        return fail(QStringLiteral("roster_sealer: libsodium cannot start"));
    QStringList arguments = application.arguments();
    if (arguments.value(1) == u"--worker")
        return runWorker(arguments);
    if (arguments.size() == 6 && arguments[1] == u"--check")
        return checkTable(arguments);
    if (arguments.size() == 3 && arguments[1] == u"--make-secret")
        return makeSecret(arguments[2]);

    QString costText, secretPath;
    int jobs = 0;
    arguments.removeFirst();
    // Options are taken in pairs while more than two arguments remain, which leaves the last two
    // for the roster and the output. "--cost 3:256 a.csv b.cpp" loses one pair and stops at two;
    // without b.cpp one argument would be left, and the count check below shows the usage. A
    // repeated option keeps its last value.
    while (arguments.size() > 2 && arguments.first().startsWith(u"--")) {
        const QString option = arguments.takeFirst();
        const QString value = arguments.takeFirst();
        if (option == u"--cost")
            costText = value;
        else if (option == u"--secret-file")
            secretPath = value;
        else if (option == u"--jobs")
            jobs = value.toInt();
        else
            return fail(kUsage);
    }
    const auto cost = parseCost(costText);
    // An absent --cost leaves costText empty, which parseCost() refuses, so the cost has no
    // default.
    if (arguments.size() != 2 || !cost || jobs < 0)
        return fail(kUsage);
    const QString rosterPath = arguments[0];
    const QString outputPath = arguments[1];

    // Without --secret-file this random secret stays in use, so each such run gets a new salt and
    // a different table even for an unchanged roster.
    QByteArray secret = randomSecret();
    if (!secretPath.isEmpty()) {
        const auto kept = readFile(secretPath);
        if (!kept)
            return 1;
        // rosterSalt() relies on this check, as crypto_generichash_init() accepts no key longer
        // than the maximum.
        if (kept->size() < qsizetype(crypto_generichash_KEYBYTES_MIN)
            || kept->size() > qsizetype(crypto_generichash_KEYBYTES_MAX))
            return fail(QStringLiteral("%1: a secret should be %2 to %3 bytes")
                            .arg(secretPath)
                            .arg(crypto_generichash_KEYBYTES_MIN)
                            .arg(crypto_generichash_KEYBYTES_MAX));
        secret = *kept;
    }
    const auto roster = readFile(rosterPath);
    const auto records = roster ? checkedRecords(rosterPath, *roster) : std::nullopt;
    if (!records)
        return 1;
    const sealed::Salt salt = rosterSalt(secret, *roster);
    // Nothing later needs the secret: the workers are given the finished salt.
    sodium_memzero(secret.data(), std::size_t(secret.size()));

    // sealInWorkers() divides by jobs, so 0 has to be replaced by a real count here.
    if (jobs == 0)
        jobs = QThread::idealThreadCount();
    // The cost goes along as text because each worker parses it again, just as each reads and
    // checks the roster file for itself.
    auto entries = rostersealer::sealInWorkers(rosterPath, records->size(), jobs, salt, costText,
                                               [](const QString &line) { rostercheck::printError(line); });
    if (!entries)
        return fail(QStringLiteral("%1: sealing failed").arg(rosterPath));
    // An entry starts with its tag, so comparing whole entries sorts by tag. sealedEntriesSource()
    // requires that order, and it brings equal tags side by side for the check below. It also
    // makes the output independent of how the roster was sliced.
    std::ranges::sort(*entries);
    // A repeated pair is a roster fault already; equal tags of two pairs would lose one of them.
    if (std::ranges::adjacent_find(
            *entries,
            [](const auto &a, const auto &b) { return std::equal(a.begin(), a.begin() + sealed::kTagSize, b.begin()); })
        != entries->end())
        return fail(QStringLiteral("%1: two records share a tag").arg(rosterPath));

    QString errorText;
    if (!rostercheck::writeIfChanged(outputPath, rostersealer::sealedEntriesSource(salt, *cost, *entries), &errorText))
        return fail(QStringLiteral("%1: cannot write: %2").arg(outputPath, errorText));
    const QByteArray saltBytes(reinterpret_cast<const char *>(salt.data()), qsizetype(salt.size()));
    std::printf("%lld records sealed at Argon2id %s, salt %s\n", static_cast<long long>(entries->size()),
                qPrintable(costText), saltBytes.toHex().constData());
    return 0;
}
