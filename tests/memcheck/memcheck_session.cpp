// One short session as a user has it, for valgrind to watch: start-up, a miss,
// the instructions shown, a hit, and "退    出", which ends the event loop the
// way the program's own main() sees it end.
#include "offscreen_notices.h"
#include "query_window_driver.h"
#include "query_window_fixture.h"
#include "roster_oracle.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

QStringList runSession(QueryWindowDriver &driver, const RosterOracle &oracle)
{
    using Entry = QueryWindowDriver::Entry;
    QStringList faults;
    // Valgrind slows everything down many times over; the first tick still comes.
    if (!QTest::qWaitFor([] { return QueryWindowFixture::panel() != nullptr; }, 60000))
        return {QStringLiteral("Timer1 never created the instructions panel")};

    faults += driver.enter(0, QStringLiteral("000000000000000000"), Entry::Type);
    faults += driver.enter(1, QStringLiteral("0000000000"), Entry::Type);
    faults += driver.confirm(oracle);
    faults += driver.toggleInstructions();

    const RosterOracle::Record &record = oracle.records().first();
    faults += driver.enter(0, record.id, Entry::Type);
    faults += driver.enter(1, record.ticket, Entry::Paste);
    faults += driver.confirm(oracle);
    faults += driver.stateFaults(QueryWindowDriver::State::Result);
    return faults;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    silenceOffscreenPlatformNotices();
    const RosterOracle oracle;
    QueryWindowFixture fixture;
    QueryWindowDriver driver(fixture);

    QStringList faults;
    QTimer::singleShot(0, &fixture.window, [&] {
        faults = runSession(driver, oracle);
        if (!faults.isEmpty()) {
            QCoreApplication::exit(1);
            return;
        }
        fixture.click("Command2");
    });
    const int status = application.exec();

    for (const QString &fault : std::as_const(faults))
        std::fprintf(stderr, "%s\n", qPrintable(fault));
    if (status != 0 || !faults.isEmpty())
        return 1;
    std::printf("start-up, miss, toggle, hit and exit went as expected\n");
    return 0;
}
