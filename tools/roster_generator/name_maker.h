#pragma once

#include "random_source.h"

#include <set>
#include <string>
#include <vector>

struct NameUse {
    std::u32string name;
    int records;
};

// Invents names from common surname and given-name characters; any likeness
// to a real person is chance. Repeats are planned, not left to collisions.
class NameMaker
{
public:
    explicit NameMaker(RandomSource &random)
        : m_random(random)
    { }

    // Every distinct name with the number of records that bear it.
    std::vector<NameUse> make();

private:
    std::u32string fresh(int length);
    char32_t pick(std::u32string_view pool);

    RandomSource &m_random;
    std::set<std::u32string> m_used;
};
