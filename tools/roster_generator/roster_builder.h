#pragma once

#include "random_source.h"
#include "roster_record.h"
#include "score_dealer.h"

#include <vector>

// Puts the roster together in slot order: one block per group, in shuffled
// order; in a block the numbers from high to low, then the absentees.
class RosterBuilder
{
public:
    explicit RosterBuilder(RandomSource &random)
        : m_random(random)
    { }

    std::vector<RosterRecord> build();

private:
    struct Slot {
        std::size_t block;
        Score score;
        std::string ticketNumber;
    };

    std::vector<Slot> arrangeBlocks();
    void breakOneTie(std::vector<Slot> &slots);
    std::pair<std::size_t, std::size_t> chooseRepeatedCandidate(const std::vector<Slot> &slots);
    void assignNames(std::vector<RosterRecord> &records, std::pair<std::size_t, std::size_t> repeated);
    void assignIdNumbers(std::vector<RosterRecord> &records, std::pair<std::size_t, std::size_t> repeated);

    RandomSource &m_random;
};
