#pragma once

#include "random_source.h"

#include <string>
#include <vector>

struct Score {
    bool absent = false;
    int tenths = 0; // the number times ten
    std::u32string annotation;
};

// Deals each block (one group's records, in slot order of the blocks) its
// scores: which candidates were absent, the numbers with their ties, and the
// bonus annotations. The counts come out exact by construction.
class ScoreDealer
{
public:
    explicit ScoreDealer(RandomSource &random)
        : m_random(random)
    { }

    std::vector<std::vector<Score>> deal(const std::vector<int> &blockSizes);

private:
    struct DistinctValue {
        std::size_t block;
        int copies = 1;
        bool whole = false;
        int tenths = 0;
    };

    std::vector<int> absenteeCounts(const std::vector<int> &blockSizes);
    std::vector<DistinctValue> distinctValues(const std::vector<int> &numberCounts);
    void placeExtremes(std::vector<DistinctValue> &values);
    void markWholeNumbers(std::vector<DistinctValue> &values);
    void drawNumbers(std::vector<DistinctValue> &values);
    int bellShapedTenths();
    void annotate(std::vector<std::vector<Score>> &blocks);

    RandomSource &m_random;
};
