#pragma once

#include "roster_tables.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace roster {

// All the roster's texts, one after another, with no separators.
extern const char16_t kTexts[];

// A record's four texts, which follow each other in kTexts from start. Offsets
// rather than pointers: the rows need no relocation when the program loads.
struct Row {
    std::uint32_t start;
    std::uint16_t idSize, ticketSize, nameSize, scoreSize;

    std::u16string_view idNumber() const { return {kTexts + start, idSize}; }
    std::u16string_view ticketNumber() const { return {kTexts + start + idSize, ticketSize}; }
    std::u16string_view name() const { return {kTexts + start + idSize + ticketSize, nameSize}; }
    std::u16string_view scoreText() const { return {kTexts + start + idSize + ticketSize + nameSize, scoreSize}; }
};

// Generated at build time from the roster CSV, in slot order (row k is slot k + 1).
extern const std::array<Row, kRecordCount> kRows;

} // namespace roster
