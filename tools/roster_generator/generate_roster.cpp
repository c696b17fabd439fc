// Writes the fictitious candidate roster that the program builds in.
// Usage: roster_generator [--seed N] OUTPUT.csv
// Another seed gives another roster with the same facts and no record in
// common with the shipped one, for proving the build and tests with it.

#include "random_source.h"
#include "roster_builder.h"
#include "roster_self_check.h"
#include "utf8.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <optional>
#include <string_view>

namespace {

constexpr std::uint64_t kShippedSeed = 20190601;

std::optional<std::uint64_t> parseSeed(std::string_view text)
{
    std::uint64_t seed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (error != std::errc {} || end != text.data() + text.size())
        return std::nullopt;
    return seed;
}

} // namespace

int main(int argc, char *argv[])
{
    const bool seeded = argc == 4 && std::string_view(argv[1]) == "--seed";
    const std::optional<std::uint64_t> seed = seeded ? parseSeed(argv[2]) : kShippedSeed;
    if (!seed || argc != (seeded ? 4 : 2)) {
        std::cerr << "usage: roster_generator [--seed N] OUTPUT.csv\n";
        return 2;
    }
    const char *outputPath = argv[argc - 1];

    RandomSource random(*seed);
    const std::vector<RosterRecord> records = RosterBuilder(random).build();
    const std::vector<std::string> violations = RosterSelfCheck::violations(records);
    if (!violations.empty()) {
        for (const std::string &fact : violations)
            std::cerr << "roster_generator: roster breaks: " << fact << '\n';
        return 1;
    }

    std::ofstream out(outputPath, std::ios::binary | std::ios::trunc);
    out << "id_number,ticket_number,name,score_text\n";
    for (const RosterRecord &record : records)
        out << record.idNumber << ',' << record.ticketNumber << ',' << toUtf8(record.name) << ','
            << toUtf8(record.scoreText) << '\n';
    out.close();
    if (!out) {
        std::cerr << "roster_generator: cannot write " << outputPath << '\n';
        return 1;
    }
    return 0;
}
