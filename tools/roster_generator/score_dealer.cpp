/*
 * Deals scores to the blocks so that the roster's totals come out exactly. Absentees are counted
 * first, then each block's remaining places become distinct values with copies for ties, and these
 * get their numbers in steps. Zero tenths marks a value without a number: the two extremes are
 * placed first, so that the later steps leave them alone, and whole values are marked before
 * drawing, because drawing rounds them. Ties or whole numbers that do not fit raise
 * std::logic_error.
 */
#include "score_dealer.h"

#include "apportion.h"
#include "roster_figures.h"

#include <limits>
#include <set>
#include <stdexcept>

namespace {

using roster_figures::kAbsentees;
using roster_figures::kBlocksWithAbsentees;
using roster_figures::kEqualAdjacentNumbers;
using roster_figures::kHighestTenths;
using roster_figures::kLowestTenths;
constexpr int kWholeNumberRecords = roster_figures::kWholeScores + roster_figures::kAnnotatedWholeScores;
constexpr int kDecimalAnnotated = roster_figures::kAnnotatedScoresWithOneDecimal;
constexpr int kWholeAnnotated = roster_figures::kAnnotatedWholeScores;
// The roster's lowest number is its only single-digit one, its highest a whole 82.
static_assert(roster_figures::kSingleDigitScores == 1 && kLowestTenths < 100 && kHighestTenths % 10 == 0);
// Drawn numbers start at 10.0, which keeps the placed 4 the only single-digit one.
constexpr int kOrdinaryLowTenths = 100;

const std::u32string kVeteranBonus = U"退役士兵加10分";
const std::u32string kGrassrootsBonus = U"三支一扶加10分";

} // namespace

std::vector<std::vector<Score>> ScoreDealer::deal(const std::vector<int> &blockSizes)
{
    const std::vector<int> absentees = absenteeCounts(blockSizes);
    std::vector<int> numberCounts;
    for (std::size_t b = 0; b < blockSizes.size(); ++b)
        numberCounts.push_back(blockSizes[b] - absentees[b]);

    std::vector<DistinctValue> values = distinctValues(numberCounts);
    placeExtremes(values);
    markWholeNumbers(values);
    drawNumbers(values);

    std::vector<std::vector<Score>> blocks(blockSizes.size());
    for (const DistinctValue &value : values)
        for (int copy = 0; copy < value.copies; ++copy)
            blocks[value.block].push_back({false, value.tenths, {}});
    for (std::size_t b = 0; b < blocks.size(); ++b)
        blocks[b].insert(blocks[b].end(), absentees[b], Score {true, 0, {}});
    annotate(blocks);
    return blocks;
}

std::vector<int> ScoreDealer::absenteeCounts(const std::vector<int> &blockSizes)
{
    std::vector<std::size_t> order(blockSizes.size());
    for (std::size_t b = 0; b < order.size(); ++b)
        order[b] = b;
    m_random.shuffle(order);

    // Each chosen block gets one absentee and keeps at least one number; the
    // rest are spread over the remaining places, so big blocks get more.
    std::vector<int> counts(blockSizes.size(), 0);
    std::vector<std::size_t> places;
    for (int k = 0; k < kBlocksWithAbsentees; ++k) {
        const std::size_t block = order[k];
        counts[block] = 1;
        // Two places are held back, one for the absentee just counted and one for a number. A
        // block of 8 adds 6 places, a block of 2 adds none; a size below 2 must not occur.
        places.insert(places.end(), blockSizes[block] - 2, block);
    }
    m_random.shuffle(places);
    // These are the other 209 - 36 = 173 absentees; at() throws if there are fewer places than
    // that.
    for (int k = 0; k < kAbsentees - kBlocksWithAbsentees; ++k)
        ++counts[places.at(k)];
    return counts;
}

std::vector<ScoreDealer::DistinctValue> ScoreDealer::distinctValues(const std::vector<int> &numberCounts)
{
    // Ties are shared out like chance ties would fall: by the number of pairs in a block.
    std::vector<std::int64_t> pairCounts;
    // Twice the number of pairs, which leaves the proportions as they are: 10 numbers weigh 90, 5
    // weigh 20.
    for (const int count : numberCounts)
        pairCounts.push_back(std::int64_t {count} * (count - 1));
    const std::vector<int> ties = apportion(kEqualAdjacentNumbers, pairCounts);

    std::vector<DistinctValue> values;
    for (std::size_t b = 0; b < numberCounts.size(); ++b) {
        const int distinct = numberCounts[b] - ties[b];
        if (distinct < 1)
            throw std::logic_error("a block has more ties than numbers");
        const std::size_t first = values.size();
        values.insert(values.end(), distinct, DistinctValue {b});
        // Copies of a value end up side by side after sorting, so each extra copy makes one more
        // equal adjacent pair: 5 numbers with 2 ties have 3 distinct values.
        for (int tie = 0; tie < ties[b]; ++tie)
            ++values[first + m_random.below(distinct)].copies;
    }
    return values;
}

void ScoreDealer::placeExtremes(std::vector<DistinctValue> &values)
{
    // The extremes stand alone, in different blocks.
    auto pickSingle = [&](std::size_t avoidBlock) -> DistinctValue & {
        for (;;) {
            DistinctValue &value = values[m_random.below(values.size())];
            // A single copy keeps each extreme to one record, so only one number has a single
            // digit.
            if (value.copies == 1 && value.tenths == 0 && value.block != avoidBlock)
                return value;
        }
    };
    DistinctValue &lowest = pickSingle(std::numeric_limits<std::size_t>::max());
    lowest.whole = true;
    lowest.tenths = kLowestTenths;
    DistinctValue &highest = pickSingle(lowest.block);
    highest.whole = true;
    highest.tenths = kHighestTenths;
}

void ScoreDealer::markWholeNumbers(std::vector<DistinctValue> &values)
{
    int needed = kWholeNumberRecords - 2; // the two extremes are whole already
    std::vector<DistinctValue *> open;
    for (DistinctValue &value : values)
        if (value.tenths == 0)
            open.push_back(&value);
    m_random.shuffle(open);
    for (DistinctValue *value : open) {
        // A chance of 150 in 1000 comes close to the 166 records still needed out of 1134. The
        // copies test keeps needed from going below zero.
        if (value->copies <= needed && m_random.below(1000) < 150) {
            value->whole = true;
            needed -= value->copies;
        }
    }
    // Single copies close the remainder one by one, so it cannot be overshot.
    for (DistinctValue *value : open) {
        if (needed > 0 && !value->whole && value->copies == 1) {
            value->whole = true;
            --needed;
        }
    }
    if (needed != 0)
        throw std::logic_error("whole numbers do not come out exactly");
}

int ScoreDealer::bellShapedTenths()
{
    // A sum of uniform draws: integer-only, so no libm rounding can creep in.
    int tenths = 560;
    // Six draws of up to 85 either way give 50 to 1070 around a centre of 560; drawNumbers refuses
    // those out of range.
    for (int k = 0; k < 6; ++k)
        tenths += m_random.between(-85, 85);
    return tenths;
}

void ScoreDealer::drawNumbers(std::vector<DistinctValue> &values)
{
    // Values are stored in block order, so the last one has the highest block index.
    std::vector<std::set<int>> taken(values.back().block + 1);
    for (const DistinctValue &value : values)
        if (value.tenths != 0)
            taken[value.block].insert(value.tenths);

    for (DistinctValue &value : values) {
        if (value.tenths != 0)
            continue;
        for (int attempt = 0; value.tenths == 0; ++attempt) {
            if (attempt > 100000)
                throw std::logic_error("a block ran out of distinct numbers");
            int tenths = bellShapedTenths();
            // Rounds to the nearest whole: 564 becomes 560, 565 becomes 570. Other values ending
            // in zero are drawn again, so the marked ones stay the only whole ones.
            if (value.whole)
                tenths = (tenths + 5) / 10 * 10;
            else if (tenths % 10 == 0)
                continue;
            // 82 itself is excluded, so the highest number stays unique. A failed insert means the
            // block already has this number, and a second one would be an unplanned tie.
            if (tenths >= kOrdinaryLowTenths && tenths < kHighestTenths && taken[value.block].insert(tenths).second)
                value.tenths = tenths;
        }
    }
}

void ScoreDealer::annotate(std::vector<std::vector<Score>> &blocks)
{
    // These point into the blocks, so no block may grow from here on.
    std::vector<Score *> decimals;
    std::vector<Score *> wholes;
    for (std::vector<Score> &block : blocks) {
        for (Score &score : block) {
            // The lowest number stays bare, as its text of three characters is the shortest the
            // roster must show.
            if (score.absent || score.tenths < kOrdinaryLowTenths)
                continue;
            (score.tenths % 10 == 0 ? wholes : decimals).push_back(&score);
        }
    }
    m_random.shuffle(decimals);
    m_random.shuffle(wholes);
    std::vector<Score *> annotated(decimals.begin(), decimals.begin() + kDecimalAnnotated);
    annotated.insert(annotated.end(), wholes.begin(), wholes.begin() + kWholeAnnotated);
    // Mixes the ten decimals with the two whole numbers, so the one grassroots bonus can fall on
    // either kind.
    m_random.shuffle(annotated);
    annotated.front()->annotation = kGrassrootsBonus;
    for (std::size_t k = 1; k < annotated.size(); ++k)
        annotated[k]->annotation = kVeteranBonus;
}
