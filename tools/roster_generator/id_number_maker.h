#pragma once

#include "random_source.h"

#include <set>
#include <string>

// Makes resident ID numbers that pass the check-character rule and carry a
// real calendar date, all distinct. The area codes lie under a province code
// that is not assigned, so no number can be anybody's real one.
class IdNumberMaker
{
public:
    explicit IdNumberMaker(RandomSource &random)
        : m_random(random)
    { }

    std::string make(bool endsInX);

private:
    std::string birthDate();

    RandomSource &m_random;
    std::set<std::string> m_made;
};
