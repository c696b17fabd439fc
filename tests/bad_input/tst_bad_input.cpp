#include "form1_fixture.h"
#include "full_width_digits.h"
#include "offscreen_notices.h"
#include "query_window_driver.h"
#include "roster_oracle.h"

#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using State = QueryWindowDriver::State;
using Entry = QueryWindowDriver::Entry;

constexpr qsizetype kMebibyte = 1 << 20;

// One kind of hostile paste, made from the text that belongs in the box.
struct Damage {
    const char *name;
    std::function<QString(const QString &)> apply;
};

QString repeatedTo(const QString &text, qsizetype length)
{
    return text.repeated(length / text.size() + 1).left(length);
}

const QList<Damage> &damages()
{
    static const QList<Damage> all {
        {"1 MiB of digits", [](const QString &) { return QString(kMebibyte, u'9'); }},
        {"1 MiB, the right text over and over", [](const QString &t) { return repeatedTo(t, kMebibyte); }},
        {"lone high surrogate after", [](const QString &t) { return t + QChar(0xD83D); }},
        {"lone low surrogate before", [](const QString &t) { return QChar(0xDE00) + t; }},
        {"surrogate halves reversed", [](const QString &t) { return t + QChar(0xDE00) + QChar(0xD83D); }},
        {"NUL after", [](const QString &t) { return t + QChar(u'\0'); }},
        {"NUL for the last character", [](const QString &t) { return t.chopped(1) + QChar(u'\0'); }},
        {"NUL alone", [](const QString &) { return QString(1, QChar(u'\0')); }},
        {"control characters", [](const QString &t) { return QStringLiteral("\x01\x02\x07\x08\x1b") + t + u'\x7f'; }},
        {"tab after", [](const QString &t) { return t + u'\t'; }},
        {"right-to-left override", [](const QString &t) { return u'\u202e' + t + u'\u202c'; }},
        {"byte order mark before", [](const QString &t) { return u'\ufeff' + t; }},
        {"zero-width space inside", [](const QString &t) { return QString(t).insert(1, u'\u200b'); }},
        {"combining acute on the last character", [](const QString &t) { return t + u'\u0301'; }},
        {"combining marks alone", [](const QString &) { return QStringLiteral("\u0301\u0308\u20dd"); }},
        {"emoji after", [](const QString &t) { return t + QStringLiteral("\U0001F600"); }},
        {"emoji family alone", [](const QString &) { return QStringLiteral("\U0001F468\u200d\U0001F469\u200d\U0001F467"); }},
        {"full-width digits", [](const QString &t) { return fullWidthDigits(t); }},
        {"line break after", [](const QString &t) { return t + u'\n'; }},
        {"CR LF after", [](const QString &t) { return t + QStringLiteral("\r\n"); }},
        {"space after", [](const QString &t) { return t + u' '; }},
        {"empty", [](const QString &) { return QString(); }},
    };
    return all;
}

// The next of the characters an ID number may end in: never the right one.
QString wrongCheckCharacter(const QString &id)
{
    static const QString kCheckCharacters = QStringLiteral("0123456789X");
    const qsizetype at = kCheckCharacters.indexOf(id.back());
    return id.chopped(1) + kCheckCharacters.at((at + 1) % kCheckCharacters.size());
}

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
    std::unique_ptr<Form1Fixture> fixture_;
    std::unique_ptr<QueryWindowDriver> driver_;
};

void BadInputTest::initTestCase()
{
    silenceOffscreenPlatformNotices();
    oracle_ = std::make_unique<RosterOracle>();
    // An ID ending in "X", so that a lowercase x is one of the slips.
    for (const RosterOracle::Record &record : oracle_->records()) {
        if (record.id.endsWith(u'X')) {
            genuine_ = &record;
            break;
        }
    }
    QVERIFY2(genuine_, "the built-in roster holds no ID number ending in X");
}

void BadInputTest::init()
{
    fixture_ = std::make_unique<Form1Fixture>();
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
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("pasted");
    for (int box : {0, 1}) {
        for (const Damage &damage : damages())
            QTest::addRow("Text1(%d): %s", box, damage.name) << box << damage.apply(genuineText(box));
    }
    QTest::addRow("Text1(0): wrong check character") << 0 << wrongCheckCharacter(genuineText(0));
    QTest::addRow("Text1(0): lowercase x") << 0 << genuineText(0).toLower();
}

// The other box holds its right text, so the paste alone decides the miss.
void BadInputTest::pasteIntoInputBox()
{
    QFETCH(int, box);
    QFETCH(QString, pasted);
    const int partner = 1 - box;
    QCOMPARE(driver_->enter(partner, genuineText(partner), Entry::Paste), QStringList());
    QCOMPARE(driver_->enter(box, pasted, Entry::Paste), QStringList());
    QVERIFY(!oracle_->find(fixture_->box(0)->text(), fixture_->box(1)->text()));

    QCOMPARE(driver_->confirm(*oracle_), QStringList());
    QCOMPARE(fixture_->box(box)->text(), QString());
    expectStillFindsGenuinePair();
}

void BadInputTest::pasteInResultState_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("pasted");
    for (int box : {2, 3, 0, 1}) {
        for (const Damage &damage : damages())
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
