#include "mismatched_pairs.h"
#include "offscreen_notices.h"
#include "query_window_driver.h"
#include "query_window_fixture.h"
#include "roster/roster_tables.h"
#include "roster_oracle.h"

#include <QLineEdit>
#include <QTest>

#include <memory>

namespace {

using State = QueryWindowDriver::State;
using Entry = QueryWindowDriver::Entry;

} // namespace

// Hostile pastes into each of the four boxes of the live window: a miss with
// its message and emptied inputs, or in the result state no effect at all;
// never a crash, and the window still finds a correct pair afterwards.
class BadInputTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pasteIntoInputBox_data();
    void pasteIntoInputBox();
    void pasteInResultState_data();
    void pasteInResultState();
    void pastedLineBreakStaysInBox_data();
    void pastedLineBreakStaysInBox();

private:
    QString genuineText(int box) const;
    void expectStillFindsGenuinePair();

    std::unique_ptr<RosterOracle> oracle_;
    const RosterOracle::Record *genuine_ = nullptr;
    std::unique_ptr<QueryWindowFixture> fixture_;
    std::unique_ptr<QueryWindowDriver> driver_;
};

void BadInputTest::initTestCase()
{
    silenceOffscreenPlatformNotices();
    oracle_ = std::make_unique<RosterOracle>();
    genuine_ = &oracle_->records().at(mismatchBaseSlot() - roster::kFirstRecordSlot);
    QVERIFY2(genuine_->id.endsWith(u'X'), "the built-in roster holds no ID number ending in X");
}

void BadInputTest::init()
{
    fixture_ = std::make_unique<QueryWindowFixture>();
    driver_ = std::make_unique<QueryWindowDriver>(*fixture_);
}

void BadInputTest::cleanup()
{
    driver_.reset();
    fixture_.reset();
}

QString BadInputTest::genuineText(int box) const
{
    const QString *texts[] = {&genuine_->id, &genuine_->ticket, &genuine_->name, &genuine_->score};
    return *texts[box];
}

void BadInputTest::expectStillFindsGenuinePair()
{
    QCOMPARE(driver_->enter(0, genuine_->id, Entry::Paste), QStringList());
    QCOMPARE(driver_->enter(1, genuine_->ticket, Entry::Paste), QStringList());
    QCOMPARE(driver_->confirm(*oracle_), QStringList());
    QCOMPARE(driver_->stateFaults(State::Result), QStringList());
}

void BadInputTest::pasteIntoInputBox_data()
{
    addMismatchedPairRows();
}

// The pasted pair alone decides the miss.
void BadInputTest::pasteIntoInputBox()
{
    QFETCH(QString, id);
    QFETCH(QString, ticket);
    QCOMPARE(driver_->enter(0, id, Entry::Paste), QStringList());
    QCOMPARE(driver_->enter(1, ticket, Entry::Paste), QStringList());
    QVERIFY(!oracle_->find(fixture_->box(0)->text(), fixture_->box(1)->text()));

    QCOMPARE(driver_->confirm(*oracle_), QStringList());
    expectStillFindsGenuinePair();
}

void BadInputTest::pasteInResultState_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("pasted");
    for (int box : {2, 3, 0, 1}) {
        for (const TextDamage &damage : textDamages())
            QTest::addRow("Text1(%d): %s", box, damage.name) << box << damage.apply(genuineText(box));
    }
}

// Nothing reads the boxes in the result state; "继续查询" empties them all.
void BadInputTest::pasteInResultState()
{
    QFETCH(int, box);
    QFETCH(QString, pasted);
    expectStillFindsGenuinePair();

    QCOMPARE(driver_->enter(box, pasted, Entry::Paste), QStringList());
    QCOMPARE(driver_->stateFaults(State::Result), QStringList());
    for (int other = 0; other <= 3; ++other) {
        if (other != box)
            QCOMPARE(fixture_->box(other)->text(), genuineText(other));
    }
    QCOMPARE(driver_->continueQuery(), QStringList());
    expectStillFindsGenuinePair();
}

void BadInputTest::pastedLineBreakStaysInBox_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("shownSuffix");
    QTest::newRow("nothing after the ID") << 0 << QString() << QString();
    QTest::newRow("LF after the ID") << 0 << QStringLiteral("\n") << QStringLiteral(" ");
    QTest::newRow("CR LF after the ID") << 0 << QStringLiteral("\r\n") << QStringLiteral("  ");
    QTest::newRow("LF after the ticket") << 1 << QStringLiteral("\n") << QStringLiteral(" ");
    QTest::newRow("CR LF after the ticket") << 1 << QStringLiteral("\r\n") << QStringLiteral("  ");
}

// A line edit keeps a pasted line break as it is and only shows it as a space;
// the answer follows what the box holds, so the break makes the pair a miss.
void BadInputTest::pastedLineBreakStaysInBox()
{
    QFETCH(int, box);
    QFETCH(QString, suffix);
    QFETCH(QString, shownSuffix);
    const int partner = 1 - box;
    QCOMPARE(driver_->enter(partner, genuineText(partner), Entry::Paste), QStringList());
    QCOMPARE(driver_->enter(box, genuineText(box) + suffix, Entry::Paste), QStringList());
    QCOMPARE(fixture_->box(box)->text(), genuineText(box) + suffix);
    QCOMPARE(fixture_->box(box)->displayText(), genuineText(box) + shownSuffix);

    const bool holdsExactPair = suffix.isEmpty();
    QCOMPARE(oracle_->find(fixture_->box(0)->text(), fixture_->box(1)->text()) != nullptr, holdsExactPair);
    QCOMPARE(driver_->confirm(*oracle_), QStringList());
    QCOMPARE(driver_->stateFaults(holdsExactPair ? State::Result : State::Entry), QStringList());
}

QTEST_MAIN(BadInputTest)
#include "tst_bad_input.moc"
