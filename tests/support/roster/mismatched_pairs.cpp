/*
 * Builds ID and ticket pairs meant to match no record, by damaging one number of a base record
 * while the other stays right, then adding pairs that are wrong as a whole. The base record comes
 * from the filled roster, and addMismatchedPairRows() turns the finished list into test rows
 * tagged with each pair's name.
 */
#include "mismatched_pairs.h"

#include "full_width_digits.h"
#include "roster_samples.h"

#include <QTest>

namespace {

// Counted in UTF-16 units, so a QString of this length holds 2 MiB of data.
constexpr qsizetype kMebibyte = 1 << 20;

QString repeatedTo(const QString &text, qsizetype length)
{
    // The division rounds down, so one more repeat covers the rest and left() cuts the surplus:
    // for 18 units, 58254 repeats reach 1048572 of 1048576, and the next one fills the gap. The
    // text must not be empty, as its size is the divisor.
    return text.repeated(length / text.size() + 1).left(length);
}

// Only a comparison of more than the size and the last four units tells it apart.
QString changedAtStart(QString text)
{
    // Either branch differs from what stood there: a 1 becomes 2, and everything else becomes 1.
    // The text needs at least one character.
    text[0] = text[0] == u'1' ? u'2' : u'1';
    return text;
}

// The next of the characters an ID number may end in: never the right one.
QString wrongCheckCharacter(const QString &id)
{
    static const QString kCheckCharacters = QStringLiteral("0123456789X");
    const qsizetype at = kCheckCharacters.indexOf(id.back());
    // The modulo wraps the last entry round to the first, so 7 gives 8 and X gives 0.
    return id.chopped(1) + kCheckCharacters.at((at + 1) % kCheckCharacters.size());
}

} // namespace

const QList<TextDamage> &textDamages()
{
    // An entry either changes the text it is given or ignores it and returns a fixed one. The NUL
    // entries work because a QString carries its length, so a NUL counts as a character like any
    // other.
    static const QList<TextDamage> all {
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
        {"emoji family alone",
         [](const QString &) { return QStringLiteral("\U0001F468\u200d\U0001F469\u200d\U0001F467"); }},
        {"full-width digits", [](const QString &t) { return fullWidthDigits(t); }},
        {"line break after", [](const QString &t) { return t + u'\n'; }},
        {"CR LF after", [](const QString &t) { return t + QStringLiteral("\r\n"); }},
        {"space before", [](const QString &t) { return u' ' + t; }},
        {"space after", [](const QString &t) { return t + u' '; }},
        {"changed before its last four", changedAtStart},
        {"empty", [](const QString &) { return QString(); }},
    };
    return all;
}

qint16 mismatchBaseSlot()
{
    const RosterSamples &roster = RosterSamples::filled();
    const qint16 withX = roster.firstSlot([&roster](qint16 slot) { return roster.idNumbers[slot].endsWith(u'X'); });
    // firstSlot() answers 0 for no match, which is not a record slot, so it can signal that no ID
    // number ends in X.
    return withX != 0 ? withX : roster::kFirstRecordSlot;
}

QList<MismatchedPair> mismatchedPairs()
{
    const RosterSamples &roster = RosterSamples::filled();
    const qint16 base = mismatchBaseSlot();
    const QString id = roster.idNumbers[base];
    const QString ticket = roster.ticketNumbers[base];
    // Looks for another ID number, not merely another slot: where two records share an ID number,
    // this ID with the other record's ticket would be a right pair.
    const qint16 other = roster.firstSlot([&](qint16 slot) { return roster.idNumbers[slot] != id; });

    QList<MismatchedPair> pairs;
    for (const TextDamage &damage : textDamages()) {
        // One number stays intact in each of these pairs, so a search that checks only the other
        // half would find a record and show itself.
        pairs.append({QStringLiteral("ID, %1").arg(QLatin1String(damage.name)), damage.apply(id), ticket});
        pairs.append({QStringLiteral("ticket, %1").arg(QLatin1String(damage.name)), id, damage.apply(ticket)});
    }
    pairs.append({QStringLiteral("both empty"), QString(), QString()});
    pairs.append({QStringLiteral("swapped boxes"), ticket, id});
    pairs.append({QStringLiteral("both in full-width digits"), fullWidthDigits(id), fullWidthDigits(ticket)});
    pairs.append({QStringLiteral("ID, wrong check character"), wrongCheckCharacter(id), ticket});
    // In an ID number of digits alone toLower() changes nothing, and the pair would be the
    // record's own.
    if (id.endsWith(u'X'))
        pairs.append({QStringLiteral("ID, lowercase x"), id.toLower(), ticket});
    pairs.append({QStringLiteral("ID and ticket of two records"), id, roster.ticketNumbers[other]});
    pairs.append({QStringLiteral("last ID, first ticket"), roster.idNumbers[roster::kLastRecordSlot],
                  roster.ticketNumbers[roster::kFirstRecordSlot]});
    return pairs;
}

void addMismatchedPairRows()
{
    // Columns must be declared before the first row, and each row streams its values in this same
    // order.
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("ticket");
    for (const MismatchedPair &pair : mismatchedPairs())
        QTest::newRow(qPrintable(pair.name)) << pair.id << pair.ticket;
}
