/*
 * Checks the built-in roster as data, comparing what it counts with the figures in roster_figures.
 * Four parallel tables hold the records, and one slot index picks the ticket number, name, score
 * text and ID number of the same record. initTestCase() fills them once and cuts the roster into
 * blocks, runs of adjacent slots whose ticket numbers share their first five characters. The later
 * tests only read these members, except fillWritesRecordSlotsOnly(), which fills tables of its own
 * to look at the slots outside the records too.
 */
#include "id_check_character.h"
#include "roster/roster_tables.h"
#include "roster_figures.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <map>

using namespace roster;
using namespace roster_figures;

namespace {

using Column = Table Tables::*;

// The two trailing spaces belong to the text, and isAbsent() compares the whole of it.
const QString kAbsentText = QStringLiteral("缺考  ");
// A head, two spaces, then a bonus note or nothing. "85.5  " and "7  三支一扶加10分" fit, while "100  "
// and "85.0  " don't.
const QRegularExpression
    kScoreShape(QStringLiteral("^(?:缺考|[1-9][0-9]?(?:\\.[1-9])?)  (?:|退役士兵加10分|三支一扶加10分)$"));

QString groupCode(const QString &ticket)
{
    return ticket.left(5);
}
bool isAbsent(const QString &scoreText)
{
    return scoreText == kAbsentText;
}

// The score head as a number times ten; the annotation adds nothing.
int tenths(const QString &scoreText)
{
    // Rounding removes the binary error of the product, so equal scores become equal ints: "61.3
    // 退役士兵加10分" gives 613. Callers must rule out absentees first, as their text would read as 0.
    return qRound(QStringView(scoreText).left(scoreText.indexOf(u' ')).toDouble() * 10);
}

} // namespace

// Makes the pointer to member known to Qt's meta-type system, through which test data columns pass
// their values.
Q_DECLARE_METATYPE(Column)

class RosterFactsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fillWritesRecordSlotsOnly_data();
    void fillWritesRecordSlotsOnly();
    void idNumbersCarryCheckCharacterAndBirthDate();
    void oneIdNumberBelongsToTwoRecordsOfOneCandidate();
    void ticketNumbersSplitIntoGroupRoomAndSeat();
    void roomsAreSeatedFromOneWithoutGaps();
    void nameLengths_data();
    void nameLengths();
    void nameRepeats_data();
    void nameRepeats();
    void scoreTextShapes_data();
    void scoreTextShapes();
    void scoreNumbersAndLengths();
    void blocksFollowGroupCodes();
    void blocksRankNumbersThenAbsentees();
    void equalNumbersStandInTicketOrderButOnce();

private:
    Table m_tickets, m_names, m_scores, m_ids;
    // Both ends are inclusive, so a block {4, 6} holds three records.
    QList<std::pair<int, int>> m_blocks; // first and last slot
};

void RosterFactsTest::initTestCase()
{
    Tables filled;
    fill(filled);
    m_tickets = filled.ticketNumbers;
    m_names = filled.names;
    m_scores = filled.scoreTexts;
    m_ids = filled.idNumbers;
    // A block opens at the first record and wherever the group code differs from the slot before.
    // Codes A, A, B in slots 1 to 3 give {1, 2} and {3, 3}. A code that came back later would open
    // a second block, which blocksFollowGroupCodes() would notice.
    for (int slot = kFirstRecordSlot; slot <= kLastRecordSlot; ++slot) {
        if (slot == kFirstRecordSlot || groupCode(m_tickets[slot]) != groupCode(m_tickets[slot - 1]))
            m_blocks.append({slot, slot});
        m_blocks.last().second = slot;
    }
}

void RosterFactsTest::fillWritesRecordSlotsOnly_data()
{
    QTest::addColumn<Column>("column");
    QTest::newRow("ticket numbers") << &Tables::ticketNumbers;
    QTest::newRow("names") << &Tables::names;
    QTest::newRow("score texts") << &Tables::scoreTexts;
    QTest::newRow("ID numbers") << &Tables::idNumbers;
}

void RosterFactsTest::fillWritesRecordSlotsOnly()
{
    QFETCH(Column, column);
    Tables tables;
    fill(tables);
    // The pointer to member picks one of the four tables, so one test body serves all the rows.
    const Table &table = tables.*column;
    // Slot 0 and kNotFoundSlot hold no record, so fill() must leave their strings empty.
    QVERIFY(table[0].isEmpty());
    QVERIFY(table[kNotFoundSlot].isEmpty());
    for (int slot = kFirstRecordSlot; slot <= kLastRecordSlot; ++slot)
        QVERIFY2(!table[slot].isEmpty(), qPrintable(QString::number(slot)));
}

void RosterFactsTest::idNumbersCarryCheckCharacterAndBirthDate()
{
    static const QRegularExpression shape(QStringLiteral("^[0-9]{17}[0-9X]$"));
    int endingInX = 0;
    for (int slot = kFirstRecordSlot; slot <= kLastRecordSlot; ++slot) {
        const QString &id = m_ids[slot];
        QVERIFY2(shape.match(id).hasMatch(), qPrintable(id));
        // The character computed from the first 17 must equal the last one. The shape check has to
        // come first: it ensures 18 characters, which keeps the view of 17 within the string.
        QCOMPARE(id.back(), QLatin1Char(idCheckCharacter(std::u16string_view(QStringView(id).utf16(), 17))));
        // Characters 6 to 13 hold year, month and day. "19900229" would give an invalid date, as
        // 1990 had no 29 February.
        const QDate birth(id.mid(6, 4).toInt(), id.mid(10, 2).toInt(), id.mid(12, 2).toInt());
        QVERIFY2(birth.isValid() && birth.year() >= kEarliestBirthYear && birth.year() <= kLatestBirthYear,
                 qPrintable(id));
        // The bool counts as 0 or 1.
        endingInX += id.endsWith(u'X');
    }
    QCOMPARE(endingInX, kIdNumbersEndingInX);
}

void RosterFactsTest::oneIdNumberBelongsToTwoRecordsOfOneCandidate()
{
    QHash<QString, QList<int>> slotsById;
    // The set drops a record that repeats an earlier pair of name and ID number, so a size one
    // below the record count means exactly one such repeat.
    QSet<std::pair<QString, QString>> nameAndId;
    for (int slot = kFirstRecordSlot; slot <= kLastRecordSlot; ++slot) {
        slotsById[m_ids[slot]].append(slot);
        nameAndId.insert({m_names[slot], m_ids[slot]});
    }
    QCOMPARE(slotsById.size(), kDistinctIdNumbers);
    // Only the repeated ID number's two records share both name and ID number.
    QCOMPARE(nameAndId.size(), kRecords - 1);

    // Finds an ID number held by more than one record. The hash has no fixed order, but the checks
    // below don't depend on which entry comes first.
    const auto repeated = std::find_if(slotsById.cbegin(), slotsById.cend(),
                                       [](const QList<int> &recordSlots) { return recordSlots.size() > 1; });
    QVERIFY(repeated != slotsById.cend());
    QCOMPARE(repeated->size(), 2);
    const int a = repeated->at(0), b = repeated->at(1);
    QCOMPARE(m_names[a], m_names[b]);
    // The two records must lie in different groups, and exactly one of them must be an absence:
    // comparing two bools with != is true only when they differ.
    QVERIFY(groupCode(m_tickets[a]) != groupCode(m_tickets[b]));
    QVERIFY(isAbsent(m_scores[a]) != isAbsent(m_scores[b]));
}

void RosterFactsTest::ticketNumbersSplitIntoGroupRoomAndSeat()
{
    static const QRegularExpression shape(QStringLiteral("^[0-9]{10}$"));
    // In a ticket 1234567890 the group is 12345, the room 678 and the seat 90. The series is the
    // room's first digit, here 6.
    QSet<QString> tickets, groups, rooms, roomSeats, roomSeries;
    QHash<QString, QSet<QChar>> seriesByGroup;
    for (int slot = kFirstRecordSlot; slot <= kLastRecordSlot; ++slot) {
        const QString &ticket = m_tickets[slot];
        QVERIFY2(shape.match(ticket).hasMatch(), qPrintable(ticket));
        tickets.insert(ticket);
        groups.insert(groupCode(ticket));
        rooms.insert(ticket.mid(5, 3));
        roomSeats.insert(ticket.mid(5));
        roomSeries.insert(ticket.mid(5, 1));
        seriesByGroup[groupCode(ticket)].insert(ticket[5]);
    }
    QCOMPARE(tickets.size(), kRecordCount);
    // Room and seat alone must identify a record, so no two groups may share a seat in a room.
    QCOMPARE(roomSeats.size(), kRecordCount);
    QCOMPARE(groups.size(), kGroupCodes);
    QCOMPARE(rooms.size(), kRoomCodes);
    QCOMPARE(roomSeries.size(), kSeriesDigits);
    // One entry per group means that a group's rooms all begin with the same digit.
    for (auto it = seriesByGroup.cbegin(); it != seriesByGroup.cend(); ++it)
        QVERIFY2(it->size() == 1, qPrintable(it.key()));
}

void RosterFactsTest::roomsAreSeatedFromOneWithoutGaps()
{
    // Seats are keyed by the three room digits and read as numbers, so a seat "07" becomes 7.
    std::map<QString, QList<int>> seatsByRoom;
    for (int slot = kFirstRecordSlot; slot <= kLastRecordSlot; ++slot)
        seatsByRoom[m_tickets[slot].mid(5, 3)].append(m_tickets[slot].mid(8).toInt());

    QList<int> partialRooms;
    int fullRooms = 0;
    for (auto &[room, seats] : seatsByRoom) {
        std::sort(seats.begin(), seats.end());
        // After sorting, seat k + 1 must stand at index k. Seats 1, 2, 4 fail at index 2, and a
        // duplicate such as 1, 1 fails at index 1.
        for (int k = 0; k < seats.size(); ++k)
            QVERIFY2(seats[k] == k + 1, qPrintable(room));
        // Only an exact match counts as full. A room with more seats than that would land in the
        // partial list and upset the comparison below.
        if (seats.size() == kFullRoomSeats)
            ++fullRooms;
        else
            partialRooms.append(int(seats.size()));
    }
    // Sorting makes the result independent of room order, and it requires kPartialRoomSeats to be
    // in ascending order.
    std::sort(partialRooms.begin(), partialRooms.end());
    QCOMPARE(fullRooms, kFullRooms);
    QCOMPARE(partialRooms, QList<int>(kPartialRoomSeats.begin(), kPartialRoomSeats.end()));
}

void RosterFactsTest::nameLengths_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("records");
    for (const CountOf &names : kNamesOfLength)
        QTest::addRow("%d characters", names.of) << names.of << names.count;
}

void RosterFactsTest::nameLengths()
{
    // These characters take one UTF-16 unit each, so size() below is the number of characters.
    static const QRegularExpression shape(QStringLiteral("^[\\x{4E00}-\\x{9FFF}]{2,4}$"));
    QFETCH(int, length);
    QFETCH(int, records);
    int found = 0;
    for (int slot = kFirstRecordSlot; slot <= kLastRecordSlot; ++slot) {
        QVERIFY2(shape.match(m_names[slot]).hasMatch(), qPrintable(m_names[slot]));
        found += m_names[slot].size() == length;
    }
    QCOMPARE(found, records);
}

void RosterFactsTest::nameRepeats_data()
{
    QTest::addColumn<int>("timesBorne");
    QTest::addColumn<int>("names");
    for (const CountOf &names : kNamesBorneBy)
        QTest::addRow("borne by %d records", names.of) << names.of << names.count;
}

void RosterFactsTest::nameRepeats()
{
    QFETCH(int, timesBorne);
    QFETCH(int, names);
    QHash<QString, int> recordsByName;
    for (int slot = kFirstRecordSlot; slot <= kLastRecordSlot; ++slot)
        ++recordsByName[m_names[slot]];
    QCOMPARE(recordsByName.size(), kDistinctNames);
    // Counts the names whose number of records equals timesBorne. With names A, A, B, C, two are
    // borne by one record and one is borne by two.
    QCOMPARE(std::count(recordsByName.cbegin(), recordsByName.cend(), timesBorne), qsizetype(names));
}

void RosterFactsTest::scoreTextShapes_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("records");
    // The first five patterns exclude one another. The last two have no start anchor and count the
    // annotated texts again by kind of bonus, whatever the score before it.
    QTest::newRow("one decimal") << "^[1-9][0-9]?\\.[1-9]  $" << kScoresWithOneDecimal;
    QTest::newRow("whole") << "^[1-9][0-9]?  $" << kWholeScores;
    QTest::newRow("absentee") << "^缺考  $" << kAbsentees;
    QTest::newRow("one decimal, annotated")
        << "^[1-9][0-9]?\\.[1-9]  (退役士兵|三支一扶)加10分$" << kAnnotatedScoresWithOneDecimal;
    QTest::newRow("whole, annotated") << "^[1-9][0-9]?  (退役士兵|三支一扶)加10分$" << kAnnotatedWholeScores;
    QTest::newRow("veteran bonus") << "  退役士兵加10分$" << kVeteranBonuses;
    QTest::newRow("grassroots bonus") << "  三支一扶加10分$" << kGrassrootsBonuses;
}

void RosterFactsTest::scoreTextShapes()
{
    QFETCH(QString, pattern);
    QFETCH(int, records);
    const QRegularExpression shape(pattern);
    // An invalid pattern matches nothing, so without this check it would pass for a count of zero.
    QVERIFY(shape.isValid());
    int found = 0;
    for (int slot = kFirstRecordSlot; slot <= kLastRecordSlot; ++slot) {
        QVERIFY2(kScoreShape.match(m_scores[slot]).hasMatch(), qPrintable(m_scores[slot]));
        found += shape.match(m_scores[slot]).hasMatch();
    }
    QCOMPARE(found, records);
}

void RosterFactsTest::scoreNumbersAndLengths()
{
    QList<int> numbers;
    QList<qsizetype> lengths;
    for (int slot = kFirstRecordSlot; slot <= kLastRecordSlot; ++slot) {
        // Absentees count towards the text lengths but have no number to rank.
        lengths.append(m_scores[slot].size());
        if (!isAbsent(m_scores[slot]))
            numbers.append(tenths(m_scores[slot]));
    }
    std::sort(numbers.begin(), numbers.end());
    std::sort(lengths.begin(), lengths.end());
    QCOMPARE(numbers.first(), kLowestTenths);
    // Below 100 tenths means below 10 points: 9.5 gives 95 and is counted, 10 gives 100 and isn't.
    QCOMPARE(std::count_if(numbers.cbegin(), numbers.cend(), [](int tenths) { return tenths < 100; }),
             qsizetype(kSingleDigitScores));
    QCOMPARE(numbers.last(), kHighestTenths);
    QCOMPARE(lengths.first(), qsizetype(kShortestScoreText));
    QCOMPARE(lengths.last(), qsizetype(kLongestScoreText));
}

void RosterFactsTest::blocksFollowGroupCodes()
{
    QStringList codes;
    QList<int> sizes;
    for (const auto &[first, last] : m_blocks) {
        codes.append(groupCode(m_tickets[first]));
        sizes.append(last - first + 1);
    }
    QCOMPARE(codes.size(), kGroupCodes);
    // With as many distinct codes as blocks, each group forms a single unbroken run. A group split
    // in two would repeat its code and make the set smaller.
    QCOMPARE(QSet<QString>(codes.cbegin(), codes.cend()).size(), kGroupCodes);
    QCOMPARE(*std::min_element(sizes.cbegin(), sizes.cend()), kSmallestBlock);
    QCOMPARE(*std::max_element(sizes.cbegin(), sizes.cend()), kLargestBlock);
    // The blocks don't stand in ascending order of group code, so code that reads the roster can't
    // rely on a sorted one.
    QVERIFY(!std::is_sorted(codes.cbegin(), codes.cend()));
}

void RosterFactsTest::blocksRankNumbersThenAbsentees()
{
    int withAbsentees = 0;
    for (const auto &[first, last] : m_blocks) {
        QVERIFY2(!isAbsent(m_scores[first]), qPrintable(groupCode(m_tickets[first])));
        // Looking at the last record is enough, because the loop below makes sure that absentees
        // stand at the end of their block.
        withAbsentees += isAbsent(m_scores[last]);
        for (int slot = first; slot < last; ++slot) {
            const QString &here = m_scores[slot];
            const QString &next = m_scores[slot + 1];
            // Once an absentee appears, the rest of the block must be absent too, in ascending
            // ticket order. Scores 85.5, 70, absent, absent pass, while 70, absent, 60 fails. A
            // step from a number to an absentee needs no check.
            if (isAbsent(here)) {
                QVERIFY2(isAbsent(next), qPrintable(QString::number(slot)));
                QVERIFY2(m_tickets[slot] < m_tickets[slot + 1], qPrintable(m_tickets[slot]));
            } else if (!isAbsent(next)) {
                // Equal neighbours are allowed here; equalNumbersStandInTicketOrderButOnce() looks
                // at their ticket order.
                QVERIFY2(tenths(here) >= tenths(next), qPrintable(QString::number(slot)));
            }
        }
    }
    QCOMPARE(withAbsentees, kBlocksWithAbsentees);
}

void RosterFactsTest::equalNumbersStandInTicketOrderButOnce()
{
    int equalPairs = 0, againstTicketOrder = 0;
    for (const auto &[first, last] : m_blocks) {
        for (int slot = first; slot < last; ++slot) {
            // Absentees are ruled out before tenths() is called. The loop stops one short of the
            // block's end, so records of different groups are never paired.
            if (isAbsent(m_scores[slot]) || isAbsent(m_scores[slot + 1])
                || tenths(m_scores[slot]) != tenths(m_scores[slot + 1]))
                continue;
            // Pairs are counted, not records, so three equal numbers in a row make two.
            ++equalPairs;
            // Comparing as strings gives numeric order, because ticket numbers are ten digits
            // long.
            againstTicketOrder += m_tickets[slot] > m_tickets[slot + 1];
        }
    }
    QCOMPARE(equalPairs, kEqualAdjacentNumbers);
    QCOMPARE(againstTicketOrder, kEqualPairsAgainstTicketOrder);
}

// Nothing here uses a window, so the test runs on a core application without a display.
QTEST_GUILESS_MAIN(RosterFactsTest)
#include "tst_roster_facts.moc"
