// The search against plain scans of the same pairs. The baseline compares raw
// UTF-16 arrays by length and memcmp, the least any exact linear scan does.
// The floor is how fast any exact scan of the built-in rows can go here: the
// rows as contiguous UTF-16 constants (no QString), and a slot settled by its
// two lengths and two last-four-unit words in one test before any full
// comparison. "both" reads the ID and the ticket at every slot, as the search
// does; "ticket_first" reads the ID only where the ticket's end matches.
#include "roster/roster_rows.h"
#include "roster_samples.h"
#include "search/find_record.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <iostream>
#include <map>
#include <string>

namespace {

// Slots of the ID and the ticket typed: the last record's pair, or the first
// record's ID with the last record's ticket, which is in no record.
struct Query {
    qint16 idSlot;
    qint16 ticketSlot;
};
constexpr Query kFirst {1, 1};
constexpr Query kLast {roster::kLastRecordSlot, roster::kLastRecordSlot};
constexpr Query kMiss {1, roster::kLastRecordSlot};

void findRecord(benchmark::State &state, Query query)
{
    const RosterSamples &tables = RosterSamples::filled();
    const QString id = tables.idNumbers[query.idSlot];
    const QString ticket = tables.ticketNumbers[query.ticketSlot];
    for (auto _ : state)
        benchmark::DoNotOptimize(search::findRecord(tables, id, ticket));
}

std::uint64_t lastFourUnits(std::u16string_view text)
{
    std::uint64_t units = 0;
    if (text.size() >= 4)
        std::memcpy(&units, text.data() + text.size() - 4, sizeof units);
    return units;
}

bool sameUnits(std::u16string_view stored, std::u16string_view typed)
{
    return stored.size() == typed.size()
        && std::memcmp(stored.data(), typed.data(), stored.size() * sizeof(char16_t)) == 0;
}

// What settles a slot before the full comparison, given the typed texts and their last four units.
enum class Settle { WholeTexts, BothTails, TicketTailFirst };

template <Settle How>
bool mayMatch(const roster::Row &row, std::u16string_view id, std::uint64_t idTail, std::u16string_view ticket,
              std::uint64_t ticketTail)
{
    const auto tailMatches = [](std::u16string_view stored, std::u16string_view typed, std::uint64_t typedTail) {
        return stored.size() == typed.size() && lastFourUnits(stored) == typedTail;
    };
    if constexpr (How == Settle::WholeTexts)
        return sameUnits(row.idNumber(), id) & sameUnits(row.ticketNumber(), ticket);
    else if constexpr (How == Settle::BothTails)
        return tailMatches(row.idNumber(), id, idTail) & tailMatches(row.ticketNumber(), ticket, ticketTail);
    else
        return tailMatches(row.ticketNumber(), ticket, ticketTail) && tailMatches(row.idNumber(), id, idTail);
}

template <Settle How>
int plainScan(std::u16string_view id, std::u16string_view ticket)
{
    const std::uint64_t idTail = lastFourUnits(id);
    const std::uint64_t ticketTail = lastFourUnits(ticket);
    for (int k = 0; k < roster::kRecordCount; ++k) {
        const roster::Row &row = roster::kRows[k];
        if (mayMatch<How>(row, id, idTail, ticket, ticketTail) && row.idNumber() == id && row.ticketNumber() == ticket)
            return k + 1;
    }
    return roster::kNotFoundSlot;
}

template <Settle How>
void scan(benchmark::State &state, Query query)
{
    const std::u16string id(roster::kRows[query.idSlot - 1].idNumber());
    const std::u16string ticket(roster::kRows[query.ticketSlot - 1].ticketNumber());
    for (auto _ : state)
        benchmark::DoNotOptimize(plainScan<How>(id, ticket));
}

void baselineScan(benchmark::State &state, Query query)
{
    scan<Settle::WholeTexts>(state, query);
}
void bothScan(benchmark::State &state, Query query)
{
    scan<Settle::BothTails>(state, query);
}
void ticketFirstScan(benchmark::State &state, Query query)
{
    scan<Settle::TicketTailFirst>(state, query);
}

BENCHMARK_CAPTURE(findRecord, hit_slot_1, kFirst);
BENCHMARK_CAPTURE(findRecord, hit_slot_1345, kLast);
BENCHMARK_CAPTURE(findRecord, miss, kMiss);
BENCHMARK_CAPTURE(baselineScan, hit_slot_1345, kLast);
BENCHMARK_CAPTURE(baselineScan, miss, kMiss);
BENCHMARK_CAPTURE(bothScan, hit_slot_1345, kLast);
BENCHMARK_CAPTURE(bothScan, miss, kMiss);
BENCHMARK_CAPTURE(ticketFirstScan, hit_slot_1345, kLast);
BENCHMARK_CAPTURE(ticketFirstScan, miss, kMiss);

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            nanoseconds_[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatio(const std::string &yardstick, const std::string &name) const
    {
        const auto ours = nanoseconds_.find("findRecord/" + name);
        const auto base = nanoseconds_.find(yardstick + "/" + name);
        if (ours != nanoseconds_.end() && base != nanoseconds_.end())
            std::cout << name << ": findRecord / " << yardstick << " = " << ours->second / base->second << '\n';
    }

private:
    std::map<std::string, double> nanoseconds_;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char *yardstick : {"baselineScan", "bothScan"}) {
        reporter.printRatio(yardstick, "miss");
        reporter.printRatio(yardstick, "hit_slot_1345");
    }
    benchmark::Shutdown();
    return 0;
}
