#pragma once

#include "roster_tables.h"

#include <array>
#include <string_view>

namespace roster {

struct Row {
    std::u16string_view idNumber;
    std::u16string_view ticketNumber;
    std::u16string_view name;
    std::u16string_view scoreText;
};

// Generated at build time from the roster CSV, in slot order (row k is slot k + 1).
extern const std::array<Row, kRecordCount> kRows;

} // namespace roster
