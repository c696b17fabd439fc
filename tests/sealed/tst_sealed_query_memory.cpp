#include "query_window_fixture.h"
#include "roster_samples.h"
#include "sealed_search/sealed_roster.h"

#include <QFile>
#include <QTest>

#include <sys/resource.h>
#include <unistd.h>

namespace {

const QString kNoMemoryText = QStringLiteral("内存不足，无法查询，请关闭其他程序后重试！");

rlim_t addressSpaceInUse()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return rlim_t(statm.readAll().split(' ').value(0).toULongLong()) * rlim_t(sysconf(_SC_PAGESIZE));
}

// For as long as it lives, the process may map only half the memory of one
// derivation more than it has now, as on a machine whose memory has run out.
class AddressSpaceLimit
{
public:
    AddressSpaceLimit()
    {
        getrlimit(RLIMIT_AS, &saved_);
        const rlimit tight {addressSpaceInUse() + (rlim_t(sealed::kBuiltInRoster.cost.memoryMiB) << 19),
                            saved_.rlim_max};
        applied_ = tight.rlim_cur > (rlim_t(1) << 20) && setrlimit(RLIMIT_AS, &tight) == 0;
    }
    ~AddressSpaceLimit() { lift(); }
    bool applied() const { return applied_; }
    void lift()
    {
        if (applied_)
            setrlimit(RLIMIT_AS, &saved_);
        applied_ = false;
    }

private:
    rlimit saved_ {};
    bool applied_ = false;
};

} // namespace

// A sealed query that cannot get the memory of its derivation says so, and
// leaves the numbers typed for another try: it is not a wrong number.
class SealedQueryMemoryTest : public QObject
{
    Q_OBJECT

private slots:
    void queryWithoutMemoryKeepsTheNumbers();
};

void SealedQueryMemoryTest::queryWithoutMemoryKeepsTheNumbers()
{
    const RosterSamples &samples = RosterSamples::filled();
    const QString id = samples.idNumbers[1];
    const QString ticket = samples.ticketNumbers[1];
    QueryWindowFixture fixture;
    fixture.type(0, id);
    fixture.type(1, ticket);

    QList<ModalBoxCloser::Seen> seen;
    QStringList behindTheBox;
    {
        AddressSpaceLimit limit;
        QVERIFY2(limit.applied(), "cannot limit the address space");
        seen = fixture.confirm([&] {
            limit.lift();
            behindTheBox = fixture.boxTexts();
        });
    }
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].text, kNoMemoryText);
    QCOMPARE(seen[0].title, QStringLiteral("成绩查询"));
    QCOMPARE(seen[0].buttonTexts, QStringList {QStringLiteral("确定")});
    QCOMPARE(behindTheBox, (QStringList {id, ticket, QString(), QString()}));
    QCOMPARE(fixture.boxTexts(), (QStringList {id, ticket, QString(), QString()}));
    QCOMPARE(fixture.visibleControls(), QueryWindowFixture::entryState());

    // With its memory back the same numbers find their record.
    QVERIFY(fixture.confirm().isEmpty());
    QCOMPARE(fixture.boxTexts(), (QStringList {id, ticket, samples.names[1], samples.scoreTexts[1]}));
}

QTEST_MAIN(SealedQueryMemoryTest)
#include "tst_sealed_query_memory.moc"
