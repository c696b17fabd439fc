/*
 * Reads the finished records back as text and compares what it finds with the fixed figures. A
 * temporary checker tests the record count first and then runs the five checks, each of which
 * makes its own tallies and reports through expect. Failed facts pile up in one shared list, so a
 * broken roster can give several messages, and an empty list means that all the facts tested held.
 * The small parsers at the top are strict about form, because the tallies sort the texts by what
 * they return.
 */
#include "roster_self_check.h"

#include "id_check_character.h"
#include "roster_figures.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

using namespace roster_figures;

namespace {

const std::u32string kAbsent = U"缺考";
const std::u32string kVeteranBonus = U"退役士兵加10分";
const std::u32string kGrassrootsBonus = U"三支一扶加10分";

bool isDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}
bool isIdeograph(char32_t c)
{
    return c >= 0x4E00 && c <= 0x9FFF;
}

bool allDigits(std::string_view text)
{
    // Empty text passes too, so the callers test the length as well. The cast keeps bytes above
    // 127 from widening as negative values.
    return std::all_of(text.begin(), text.end(), [](char c) { return isDigit(static_cast<unsigned char>(c)); });
}

int number(std::string_view digits)
{
    return std::stoi(std::string(digits));
}

bool isCalendarDate(std::string_view yyyymmdd)
{
    const int year = number(yyyymmdd.substr(0, 4));
    const int month = number(yyyymmdd.substr(4, 2));
    const int day = number(yyyymmdd.substr(6, 2));
    constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month is checked before it is used as an index into kDays.
    if (year < kEarliestBirthYear || year > kLatestBirthYear || month < 1 || month > 12 || day < 1)
        return false;
    // The table gives February 29 days, cut to 28 outside leap years: 20000229 passes, 19990229
    // does not.
    return day <= (month == 2 && !leap ? 28 : kDays[month - 1]);
}

struct ScoreParts {
    std::u32string head;
    std::u32string annotation;
};

std::optional<ScoreParts> splitScore(const std::u32string &text)
{
    // There must be exactly two spaces, side by side: "82.5  " splits into "82.5" and an empty
    // annotation, while two spaces standing apart give nothing.
    const auto spaces = std::count(text.begin(), text.end(), U' ');
    const std::size_t gap = text.find(U"  ");
    if (spaces != 2 || gap == std::u32string::npos)
        return std::nullopt;
    return ScoreParts {text.substr(0, gap), text.substr(gap + 2)};
}

// The number times ten, or nothing for a head that is not a well-formed number.
std::optional<int> tenthsOf(const std::u32string &head)
{
    const std::size_t point = head.find(U'.');
    const std::u32string whole = head.substr(0, point);
    // One or two digits without a leading zero, so "0.5", "05" and "100" are refused, and so is
    // the absentee word.
    if (whole.empty() || whole.size() > 2 || whole[0] == U'0' || !std::all_of(whole.begin(), whole.end(), isDigit))
        return std::nullopt;
    int tenths = 0;
    for (const char32_t c : whole)
        tenths = tenths * 10 + int(c - U'0');
    tenths *= 10;
    if (point == std::u32string::npos)
        return tenths;
    // Exactly one decimal, and not zero: "82.5" gives 825, while "82.", "82.0" and "82.55" are
    // refused. The length test comes first, so the character after the point exists when it is
    // read.
    if (head.size() != point + 2 || !isDigit(head[point + 1]) || head[point + 1] == U'0')
        return std::nullopt;
    return tenths + int(head[point + 1] - U'0');
}

std::string figure(int number, const std::string &what)
{
    return std::to_string(number) + ' ' + what;
}

// The counts as a map, the way the records are tallied.
template <typename Key, std::size_t N>
std::map<Key, int> countsOf(const std::array<CountOf, N> &counts)
{
    // Keys are converted so that the result can be compared with a tally by std::size_t or by int.
    // Map equality also fails on a key the figures lack.
    std::map<Key, int> map;
    for (const CountOf &entry : counts)
        map[Key(entry.of)] = entry.count;
    return map;
}

std::string groupCode(const RosterRecord &record)
{
    return record.ticketNumber.substr(0, 5);
}
bool isAbsent(const RosterRecord &record)
{
    // Compares the whole text, so an absentee with an annotation does not count.
    return record.scoreText == kAbsent + U"  ";
}

} // namespace

std::vector<std::string> RosterSelfCheck::violations(const std::vector<RosterRecord> &records)
{
    RosterSelfCheck check(records);
    check.expect(records.size() == std::size_t(kRecords), figure(kRecords, "records"));
    // With a wrong total the other figures could not all hold, so the one message is enough.
    if (records.size() == std::size_t(kRecords)) {
        check.checkIdNumbers();
        check.checkTicketNumbers();
        check.checkNames();
        check.checkScoreTexts();
        check.checkBlocks();
    }
    return check.m_violations;
}

void RosterSelfCheck::expect(bool holds, const std::string &fact)
{
    if (!holds)
        m_violations.push_back(fact);
}

void RosterSelfCheck::checkIdNumbers()
{
    std::map<std::string, std::vector<std::size_t>> recordsById;
    bool wellFormed = true;
    int endingInX = 0;
    for (std::size_t k = 0; k < m_records.size(); ++k) {
        const std::string &id = m_records[k].idNumber;
        // The length comes first, so id[17] is in range. The tests that follow shaped run only for
        // a well-shaped number, which the date parser needs.
        const bool shaped = id.size() == 18 && allDigits(id.substr(0, 17)) && (isDigit(id[17]) || id[17] == 'X');
        wellFormed = wellFormed && shaped && id[17] == idCheckCharacter(std::string_view(id).substr(0, 17))
            && isCalendarDate(id.substr(6, 8));
        endingInX += shaped && id[17] == 'X';
        recordsById[id].push_back(k);
    }
    expect(wellFormed, "ID numbers: 17 digits, check character, birth date");
    expect(endingInX == kIdNumbersEndingInX, figure(kIdNumbersEndingInX, "ID numbers end in X"));
    expect(recordsById.size() == std::size_t(kDistinctIdNumbers), figure(kDistinctIdNumbers, "distinct ID numbers"));

    // 1344 distinct numbers in 1345 records leave room for just one number borne twice. Indices
    // were added in record order, so slots[0] is the earlier record.
    for (const auto &[id, slots] : recordsById) {
        if (slots.size() < 2)
            continue;
        const RosterRecord &a = m_records[slots[0]];
        const RosterRecord &b = m_records[slots[1]];
        expect(slots.size() == 2, "the repeated ID number is in exactly two records");
        expect(a.name == b.name, "the repeated ID number's records have one name");
        expect(groupCode(a) != groupCode(b), "the repeated ID number's records are in different groups");
        expect(isAbsent(a) != isAbsent(b), "exactly one of the repeated ID number's records is an absentee");
    }
}

// A ticket is read as five digits of group, three of room and two of seat, the room's first digit
// being digit 6. So 1234520307 is group 12345, room 203, seat 7.
void RosterSelfCheck::checkTicketNumbers()
{
    std::set<std::string> tickets, groups, roomSeats;
    std::map<std::string, std::set<char>> seriesByGroup;
    std::map<std::string, std::vector<int>> seatsByRoom;
    std::set<char> series;
    for (const RosterRecord &record : m_records) {
        const std::string &ticket = record.ticketNumber;
        if (ticket.size() != 10 || !allDigits(ticket)) {
            // One message for the first bad ticket and no further tallies, since the cuts below
            // count on ten digits.
            expect(false, "ticket numbers: 10 digits");
            return;
        }
        tickets.insert(ticket);
        groups.insert(ticket.substr(0, 5));
        roomSeats.insert(ticket.substr(5));
        series.insert(ticket[5]);
        seriesByGroup[ticket.substr(0, 5)].insert(ticket[5]);
        seatsByRoom[ticket.substr(5, 3)].push_back(number(ticket.substr(8)));
    }
    expect(tickets.size() == std::size_t(kRecords), "ticket numbers are distinct");
    expect(roomSeats.size() == std::size_t(kRecords), "room and seat are distinct");
    expect(groups.size() == std::size_t(kGroupCodes), figure(kGroupCodes, "group codes"));
    expect(seatsByRoom.size() == std::size_t(kRoomCodes), figure(kRoomCodes, "room codes"));
    expect(series.size() == std::size_t(kSeriesDigits), "digit 6 takes " + figure(kSeriesDigits, "values"));
    expect(std::all_of(seriesByGroup.begin(), seriesByGroup.end(),
                       [](const auto &group) { return group.second.size() == 1; }),
           "digit 6 is constant within a group");

    std::multiset<int> roomSizes;
    bool seatsWithoutGaps = true;
    for (auto &[room, seats] : seatsByRoom) {
        std::sort(seats.begin(), seats.end());
        // Once sorted, position k must hold seat k + 1. Seats 1, 2, 4 fail at the third place, and
        // so do 1, 2, 2.
        for (std::size_t k = 0; k < seats.size(); ++k)
            seatsWithoutGaps = seatsWithoutGaps && seats[k] == int(k) + 1;
        roomSizes.insert(int(seats.size()));
    }
    // 42 rooms of 30 and partial rooms of 9, 10, 18, 22 and 26 make 1260 + 85 = 1345 seats. The
    // multiset compares sizes without regard to which room has them.
    std::multiset<int> expectedSizes(kPartialRoomSeats.begin(), kPartialRoomSeats.end());
    for (int room = 0; room < kFullRooms; ++room)
        expectedSizes.insert(kFullRoomSeats);
    expect(seatsWithoutGaps, "seats run from 01 without gaps");
    expect(roomSizes == expectedSizes, figure(kFullRooms, "full rooms, the others partly seated"));
}

void RosterSelfCheck::checkNames()
{
    std::map<std::size_t, int> recordsByLength;
    std::map<std::u32string, int> recordsByName;
    std::set<std::pair<std::u32string, std::string>> nameAndId;
    bool ideographsOnly = true;
    for (const RosterRecord &record : m_records) {
        ideographsOnly = ideographsOnly && std::all_of(record.name.begin(), record.name.end(), isIdeograph);
        // Names are UTF-32, so size() counts characters, not bytes. An empty name passes the
        // ideograph test but shows up here as length 0.
        ++recordsByLength[record.name.size()];
        ++recordsByName[record.name];
        nameAndId.insert({record.name, record.idNumber});
    }
    // Turns the tally round, from records per name to names per record count: 1278 + 30 + 1 + 1 =
    // 1310 names for 1278 + 60 + 3 + 4 = 1345 records.
    std::map<int, int> namesByRecords;
    for (const auto &[name, count] : recordsByName)
        ++namesByRecords[count];
    expect(ideographsOnly, "names are CJK ideographs only");
    expect(recordsByLength == countsOf<std::size_t>(kNamesOfLength), "names of each length");
    expect(recordsByName.size() == std::size_t(kDistinctNames), figure(kDistinctNames, "names"));
    expect(namesByRecords == countsOf<int>(kNamesBorneBy), "names borne by one, two, three and four records");
    // One pair of name and number occurs twice, so 1345 records give 1344 pairs. Other bearers of
    // an equal name must have their own ID number.
    expect(nameAndId.size() == std::size_t(kRecords - 1),
           "equal names have different ID numbers but for the repeated ID number");
}

void RosterSelfCheck::checkScoreTexts()
{
    std::map<std::string, int> shapes;
    std::map<std::u32string, int> annotations;
    int lowest = 1000, highest = 0, singleDigit = 0;
    std::size_t shortest = 100, longest = 0;
    for (const RosterRecord &record : m_records) {
        shortest = std::min(shortest, record.scoreText.size());
        longest = std::max(longest, record.scoreText.size());
        const std::optional<ScoreParts> parts = splitScore(record.scoreText);
        if (!parts
            || (!parts->annotation.empty() && parts->annotation != kVeteranBonus
                && parts->annotation != kGrassrootsBonus)) {
            // This key is not among the expected shapes, so a single malformed text fails the
            // comparison.
            ++shapes["malformed"];
            continue;
        }
        ++annotations[parts->annotation];
        if (parts->head == kAbsent) {
            ++shapes[parts->annotation.empty() ? "absent" : "malformed"];
            continue;
        }
        const std::optional<int> tenths = tenthsOf(parts->head);
        if (!tenths) {
            ++shapes["malformed"];
            continue;
        }
        lowest = std::min(lowest, *tenths);
        highest = std::max(highest, *tenths);
        singleDigit += *tenths < 100;
        ++shapes[std::string(*tenths % 10 ? "decimal" : "whole") + (parts->annotation.empty() ? "" : " annotated")];
    }
    // The five shapes add up to the whole roster: 958 + 166 + 209 + 10 + 2 = 1345.
    expect(shapes
               == std::map<std::string, int> {{"decimal", kScoresWithOneDecimal},
                                              {"whole", kWholeScores},
                                              {"absent", kAbsentees},
                                              {"decimal annotated", kAnnotatedScoresWithOneDecimal},
                                              {"whole annotated", kAnnotatedWholeScores}},
           "score texts of each shape");
    expect(annotations[kVeteranBonus] == kVeteranBonuses && annotations[kGrassrootsBonus] == kGrassrootsBonuses,
           "veteran and grassroots bonuses");
    expect(lowest == kLowestTenths && highest == kHighestTenths && singleDigit == kSingleDigitScores,
           "lowest, highest and single-digit score numbers");
    // The shortest text is a single digit and two spaces; the longest is four characters of
    // number, two spaces and an eight-character bonus.
    expect(shortest == std::size_t(kShortestScoreText) && longest == std::size_t(kLongestScoreText),
           "shortest and longest score text");
}

void RosterSelfCheck::checkBlocks()
{
    std::vector<std::pair<std::size_t, std::size_t>> blocks; // [first, end)
    for (std::size_t k = 0; k < m_records.size(); ++k) {
        // A run opens empty and grows by one record at a time, so a group split over two places
        // gives an extra block.
        if (k == 0 || groupCode(m_records[k]) != groupCode(m_records[k - 1]))
            blocks.push_back({k, k});
        blocks.back().second = k + 1;
    }
    std::vector<std::string> blockCodes;
    std::size_t smallest = kRecords, largest = 0;
    int withAbsentees = 0, absenteesOnly = 0, equalPairs = 0, againstTicketOrder = 0;
    bool ordered = true;
    for (const auto &[first, end] : blocks) {
        blockCodes.push_back(groupCode(m_records[first]));
        smallest = std::min(smallest, end - first);
        largest = std::max(largest, end - first);
        // Absentees close a block, so its last record shows whether it has any, and its first
        // whether it has nothing else. That holds only together with the order test below.
        withAbsentees += isAbsent(m_records[end - 1]);
        absenteesOnly += isAbsent(m_records[first]);
        for (std::size_t k = first; k + 1 < end; ++k) {
            const RosterRecord &a = m_records[k];
            const RosterRecord &b = m_records[k + 1];
            if (isAbsent(a)) {
                ordered = ordered && isAbsent(b) && a.ticketNumber < b.ticketNumber;
                continue;
            }
            if (isAbsent(b))
                continue;
            const int numberA = tenthsOf(splitScore(a.scoreText)->head).value_or(-1);
            const int numberB = tenthsOf(splitScore(b.scoreText)->head).value_or(-1);
            ordered = ordered && numberA >= numberB;
            // A run of three equal numbers counts as two pairs. Pairs across a block border are
            // not seen, since k + 1 stays below end.
            if (numberA == numberB) {
                ++equalPairs;
                againstTicketOrder += a.ticketNumber > b.ticketNumber;
            }
        }
    }
    std::set<std::string> distinctCodes(blockCodes.begin(), blockCodes.end());
    // 44 runs could still hold one code twice if another is missing, so the distinct codes are
    // counted too.
    expect(blocks.size() == std::size_t(kGroupCodes) && distinctCodes.size() == std::size_t(kGroupCodes),
           "one block per group code");
    expect(smallest == std::size_t(kSmallestBlock) && largest == std::size_t(kLargestBlock),
           "smallest and largest block");
    expect(!std::is_sorted(blockCodes.begin(), blockCodes.end()), "blocks not in ascending group-code order");
    expect(ordered, "numbers non-increasing, then absentees in ticket order");
    expect(withAbsentees == kBlocksWithAbsentees && absenteesOnly == 0,
           figure(kBlocksWithAbsentees, "blocks hold absentees, none only absentees"));
    expect(equalPairs == kEqualAdjacentNumbers && againstTicketOrder == kEqualPairsAgainstTicketOrder,
           "equal adjacent numbers, and those against ticket order");
}
