/*
 * Builds the roster as slots first and records after. Groups are shuffled into blocks, scores are
 * dealt to them and sorted, one tie is turned round, and two slots are set aside for one person.
 * Names and ID numbers are then handed out by slot index, so the slot order must not change once
 * the two are chosen. Every random step draws from the one shared source, so reordering steps
 * changes the roster a seed gives.
 */
#include "roster_builder.h"

#include "exam_seating.h"
#include "id_number_maker.h"
#include "name_maker.h"
#include "roster_figures.h"

#include <algorithm>
#include <numeric>

namespace {

using roster_figures::kIdNumbersEndingInX;

// 820 becomes "82" and 825 becomes "82.5". The two spaces follow even when the annotation is
// empty, because the self-check splits the text at them.
std::u32string scoreText(const Score &score)
{
    if (score.absent)
        return U"缺考  ";
    std::string head = std::to_string(score.tenths / 10);
    if (score.tenths % 10 != 0)
        head += '.' + std::to_string(score.tenths % 10);
    return std::u32string(head.begin(), head.end()) + U"  " + score.annotation;
}

} // namespace

std::vector<RosterRecord> RosterBuilder::build()
{
    std::vector<Slot> slots = arrangeBlocks();
    // The swap has to come before the loop below, which copies the ticket numbers into the
    // records.
    breakOneTie(slots);
    const auto repeated = chooseRepeatedCandidate(slots);

    std::vector<RosterRecord> records;
    for (const Slot &slot : slots)
        records.push_back({{}, slot.ticketNumber, {}, scoreText(slot.score)});
    assignNames(records, repeated);
    assignIdNumbers(records, repeated);
    return records;
}

std::vector<RosterBuilder::Slot> RosterBuilder::arrangeBlocks()
{
    const std::vector<ExamGroup> groups = ExamSeating::build(m_random);
    std::vector<std::size_t> order(groups.size());
    std::iota(order.begin(), order.end(), std::size_t {0});
    m_random.shuffle(order);

    std::vector<int> sizes;
    for (const std::size_t group : order)
        sizes.push_back(static_cast<int>(groups[group].tickets.size()));
    // Sizes follow the shuffled order, so scores[b] belongs to groups[order[b]], not to groups[b].
    const std::vector<std::vector<Score>> scores = ScoreDealer(m_random).deal(sizes);

    std::vector<Slot> slots;
    for (std::size_t b = 0; b < order.size(); ++b) {
        std::vector<std::string> tickets = groups[order[b]].tickets;
        // Scores arrive with the absentees last, so unshuffled tickets would always give them the
        // end of the group's list.
        m_random.shuffle(tickets);
        std::vector<Slot> block;
        for (std::size_t k = 0; k < tickets.size(); ++k)
            block.push_back({b, scores[b][k], tickets[k]});
        std::sort(block.begin(), block.end(), [](const Slot &x, const Slot &y) {
            if (x.score.absent != y.score.absent)
                return y.score.absent;
            if (!x.score.absent && x.score.tenths != y.score.tenths)
                return x.score.tenths > y.score.tenths;
            return x.ticketNumber < y.ticketNumber;
        });
        slots.insert(slots.end(), block.begin(), block.end());
    }
    return slots;
}

void RosterBuilder::breakOneTie(std::vector<Slot> &slots)
{
    // A single pair of equal numbers stands against ticket order.
    std::vector<std::size_t> tiePairs;
    for (std::size_t k = 0; k + 1 < slots.size(); ++k) {
        const Slot &a = slots[k];
        const Slot &b = slots[k + 1];
        if (a.block == b.block && !a.score.absent && !b.score.absent && a.score.tenths == b.score.tenths)
            tiePairs.push_back(k);
    }
    // Equal numbers are in ascending ticket order after the sort, so one swap leaves exactly one
    // descending neighbour pair, even within a run: 1, 2, 3 becomes 2, 1, 3.
    const std::size_t k = tiePairs[m_random.below(tiePairs.size())];
    std::swap(slots[k].ticketNumber, slots[k + 1].ticketNumber);
}

std::pair<std::size_t, std::size_t> RosterBuilder::chooseRepeatedCandidate(const std::vector<Slot> &slots)
{
    // One candidate applied in two groups and sat only one of the papers.
    std::vector<std::size_t> absent;
    for (std::size_t k = 0; k < slots.size(); ++k)
        if (slots[k].score.absent)
            absent.push_back(k);
    const std::size_t missed = absent[m_random.below(absent.size())];

    std::vector<std::size_t> sat;
    for (std::size_t k = 0; k < slots.size(); ++k)
        if (!slots[k].score.absent && slots[k].block != slots[missed].block)
            sat.push_back(k);
    // The first index is the absentee's slot, the second a slot with a number in another block.
    return {missed, sat[m_random.below(sat.size())]};
}

void RosterBuilder::assignNames(std::vector<RosterRecord> &records, std::pair<std::size_t, std::size_t> repeated)
{
    const std::vector<NameUse> uses = NameMaker(m_random).make();
    std::vector<std::size_t> borneTwice;
    for (std::size_t k = 0; k < uses.size(); ++k)
        if (uses[k].records == 2)
            borneTwice.push_back(k);
    // The pair uses up a name planned for exactly two records, so nobody else bears it.
    const std::size_t own = borneTwice[m_random.below(borneTwice.size())];
    records[repeated.first].name = uses[own].name;
    records[repeated.second].name = uses[own].name;

    std::vector<std::u32string> pool;
    for (std::size_t k = 0; k < uses.size(); ++k)
        if (k != own)
            pool.insert(pool.end(), uses[k].records, uses[k].name);
    m_random.shuffle(pool);
    // The plan covers 1345 records. Without the pair's two, the pool holds 1343 names for the 1343
    // slots left, so next stays within it.
    auto next = pool.begin();
    for (std::size_t k = 0; k < records.size(); ++k)
        if (k != repeated.first && k != repeated.second)
            records[k].name = *next++;
}

void RosterBuilder::assignIdNumbers(std::vector<RosterRecord> &records, std::pair<std::size_t, std::size_t> repeated)
{
    // One flag per person, not per record: 1344 flags for 1345 records, 114 of them set.
    std::vector<int> endsInX(records.size() - 1, 0);
    std::fill_n(endsInX.begin(), kIdNumbersEndingInX, 1);
    m_random.shuffle(endsInX);

    IdNumberMaker maker(m_random);
    auto nextPerson = endsInX.begin();
    for (std::size_t k = 0; k < records.size(); ++k)
        if (k != repeated.second)
            records[k].idNumber = maker.make(*nextPerson++ != 0);
    // Copied after the loop, since the absentee's slot may come later than the other one and would
    // still be empty.
    records[repeated.second].idNumber = records[repeated.first].idNumber;
}
