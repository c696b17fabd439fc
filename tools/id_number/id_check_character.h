#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The check character of a resident ID number (GB 11643, ISO 7064 MOD 11-2)
// over its first 17 characters, which must be the digits '0' to '9' in any
// character type.
template <typename Char>
constexpr char idCheckCharacter(std::basic_string_view<Char> first17Digits)
{
    constexpr std::array<int, 17> kWeights {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    int sum = 0;
    for (std::size_t k = 0; k < kWeights.size(); ++k)
        sum += int(first17Digits[k] - Char('0')) * kWeights[k];
    return "10X98765432"[sum % 11];
}

static_assert(idCheckCharacter(std::string_view("11010519491231002")) == 'X');
static_assert(idCheckCharacter(std::u16string_view(u"11010119900307123")) == '3');
