// libFuzzer target: every input is one query, put both to the search alone and
// to the confirm button of a live query window, and checked against the oracle.
#include "offscreen_notices.h"
#include "query_pair_codec.h"
#include "query_window_driver.h"
#include "query_window_fixture.h"
#include "roster_oracle.h"
#include "roster_samples.h"
#include "search/find_record.h"
#include "text_description.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

struct Session {
    RosterOracle oracle;
    QueryWindowFixture fixture;
    QueryWindowDriver driver {fixture};
};

// Made once and never destroyed, like the application object: libFuzzer ends
// the process with exit(), after which Qt's own statics may already be gone.
Session *session = nullptr;

[[noreturn]] void fail(const QStringList &faults)
{
    std::fprintf(stderr, "%s\n", qPrintable(faults.join(QLatin1Char('\n'))));
    std::abort();
}

QStringList searchFaults(const QString &id, const QString &ticket)
{
    const RosterOracle::Record *expected = session->oracle.find(id, ticket);
    const qint16 expectedSlot = expected ? expected->slot : roster::kNotFoundSlot;
    const qint16 slot = search::findRecord(RosterSamples::filled(), id, ticket);
    if (slot == expectedSlot)
        return {};
    return {QStringLiteral("findRecord(%1, %2) gave slot %3; the roster says %4")
                .arg(describeText(id), describeText(ticket))
                .arg(slot)
                .arg(expectedSlot)};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int * /*argc*/, char ***argv)
{
    // Qt takes its own options out of argv; the fuzzer's must stay.
    static int qtArgc = 1;
    static char *qtArgv[] = {(*argv)[0], nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(qtArgc, qtArgv);
    silenceOffscreenPlatformNotices();

    session = new Session;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto [id, ticket] = QueryPairCodec::decode(data, size);
    QStringList faults = searchFaults(id, ticket);

    QueryWindowDriver &driver = session->driver;
    faults += driver.enter(0, id, QueryWindowDriver::Entry::SetText);
    faults += driver.enter(1, ticket, QueryWindowDriver::Entry::SetText);
    faults += driver.confirm(session->oracle);
    if (session->oracle.find(id, ticket))
        faults += driver.continueQuery();
    if (!faults.isEmpty())
        fail(faults);
    return 0;
}
