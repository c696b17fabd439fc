// Writes the fictitious candidate roster that the program builds in.
// Usage: roster_generator OUTPUT.csv

#include "random_source.h"
#include "roster_builder.h"
#include "roster_self_check.h"
#include "utf8.h"

#include <fstream>
#include <iostream>

namespace {

constexpr std::uint64_t kSeed = 20190601;

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::cerr << "usage: roster_generator OUTPUT.csv\n";
        return 2;
    }

    RandomSource random(kSeed);
    const std::vector<RosterRecord> records = RosterBuilder(random).build();
    const std::vector<std::string> violations = RosterSelfCheck::violations(records);
    if (!violations.empty()) {
        for (const std::string &fact : violations)
            std::cerr << "roster_generator: roster breaks: " << fact << '\n';
        return 1;
    }

    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << "id_number,ticket_number,name,score_text\n";
    for (const RosterRecord &record : records)
        out << record.idNumber << ',' << record.ticketNumber << ',' << toUtf8(record.name) << ','
            << toUtf8(record.scoreText) << '\n';
    out.close();
    if (!out) {
        std::cerr << "roster_generator: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
