#include "id_number_maker.h"

#include "id_check_character.h"

#include <array>

namespace {

// The home county first, so that most candidates come from it.
constexpr std::array<const char *, 8> kAreaCodes = {
    "990521", "990521", "990521", "990521", "990522", "990523", "990502", "990581",
};

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

std::string zeroPadded(int value, int width)
{
    std::string digits = std::to_string(value);
    return std::string(width - digits.size(), '0') + digits;
}

int daysInMonth(int year, int month)
{
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

} // namespace

std::string IdNumberMaker::make(bool endsInX)
{
    for (;;) {
        // One draw per statement: the order of evaluating operands is unspecified.
        std::string number = kAreaCodes[m_random.below(kAreaCodes.size())];
        number += birthDate();
        number += zeroPadded(m_random.between(1, 999), 3);
        const char check = idCheckCharacter(std::string_view(number));
        if ((check == 'X') != endsInX)
            continue;
        number += check;
        if (m_made.insert(number).second)
            return number;
    }
}

std::string IdNumberMaker::birthDate()
{
    // Candidates of a 2019 examination: born 1980 to 2000, most in the nineties.
    const int year = m_random.below(4) == 0 ? m_random.between(1980, 1989) : m_random.between(1990, 2000);
    const int month = m_random.between(1, 12);
    const int day = m_random.between(1, daysInMonth(year, month));
    return zeroPadded(year, 4) + zeroPadded(month, 2) + zeroPadded(day, 2);
}
