/*
 * Carries one roster line as text; nothing here checks its format.
 */
#pragma once

#include <string>

struct RosterRecord {
    std::string idNumber;
    std::string ticketNumber;
    std::u32string name;
    std::u32string scoreText;
};
