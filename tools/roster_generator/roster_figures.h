#pragma once

#include <array>

// The facts every roster the generator makes must show, whatever its seed:
// the generator checks its own output against them, and so do the tests.
namespace roster_figures {

// How many things of one kind there are: records, names, blocks, ...
struct CountOf {
    int of;
    int count;
};

inline constexpr int kRecords = 1345;

inline constexpr int kDistinctIdNumbers = 1344;
inline constexpr int kIdNumbersEndingInX = 114;
inline constexpr int kEarliestBirthYear = 1980;
inline constexpr int kLatestBirthYear = 2000;

inline constexpr int kGroupCodes = 44;
inline constexpr int kRoomCodes = 47;
inline constexpr int kSeriesDigits = 2; // the values of digit 6, one per group
inline constexpr int kFullRoomSeats = 30;
inline constexpr int kFullRooms = 42;
inline constexpr std::array<int, 5> kPartialRoomSeats {9, 10, 18, 22, 26};

inline constexpr int kDistinctNames = 1310;
// Names of 2, 3 and 4 characters.
inline constexpr std::array<CountOf, 3> kNamesOfLength {{{2, 403}, {3, 940}, {4, 2}}};
// Names borne by one, two, three and four records.
inline constexpr std::array<CountOf, 4> kNamesBorneBy {{{1, 1278}, {2, 30}, {3, 1}, {4, 1}}};

inline constexpr int kScoresWithOneDecimal = 958;
inline constexpr int kWholeScores = 166;
inline constexpr int kAbsentees = 209;
inline constexpr int kAnnotatedScoresWithOneDecimal = 10;
inline constexpr int kAnnotatedWholeScores = 2;
inline constexpr int kVeteranBonuses = 11;
inline constexpr int kGrassrootsBonuses = 1;
// Score numbers times ten.
inline constexpr int kLowestTenths = 40;
inline constexpr int kHighestTenths = 820;
inline constexpr int kSingleDigitScores = 1;
inline constexpr int kShortestScoreText = 3;
inline constexpr int kLongestScoreText = 14;

// Blocks: runs of records of one group code, one block per code.
inline constexpr int kSmallestBlock = 2;
inline constexpr int kLargestBlock = 199;
inline constexpr int kBlocksWithAbsentees = 36;
inline constexpr int kEqualAdjacentNumbers = 177;
inline constexpr int kEqualPairsAgainstTicketOrder = 1;

} // namespace roster_figures
