// How fast any exact scan of the built-in rows can go on this machine: the
// rows as contiguous UTF-16 constants (no QString), and a slot settled by its
// two lengths and two last-four-unit words in one test before any full
// comparison. "both" reads the ID and the ticket at every slot, as the search
// does; "ticket_first" reads the ID only where the ticket's end matches.
#include "roster_rows.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

std::uint64_t lastFourUnits(std::u16string_view text)
{
    std::uint64_t units = 0;
    if (text.size() >= 4)
        std::memcpy(&units, text.data() + text.size() - 4, sizeof units);
    return units;
}

bool mayMatch(std::u16string_view stored, std::u16string_view typed, std::uint64_t typedTail)
{
    return stored.size() == typed.size() && lastFourUnits(stored) == typedTail;
}

template <bool TicketFirst>
int scan(std::u16string_view id, std::u16string_view ticket)
{
    const std::uint64_t idTail = lastFourUnits(id);
    const std::uint64_t ticketTail = lastFourUnits(ticket);
    for (int k = 0; k < roster::kRecordCount; ++k) {
        const roster::Row &row = roster::kRows[k];
        const bool candidate = TicketFirst
            ? mayMatch(row.ticketNumber, ticket, ticketTail) && mayMatch(row.idNumber, id, idTail)
            : mayMatch(row.idNumber, id, idTail) & mayMatch(row.ticketNumber, ticket, ticketTail);
        if (candidate && row.idNumber == id && row.ticketNumber == ticket)
            return k + 1;
    }
    return roster::kNotFoundSlot;
}

// The same pairs as the search's benchmark: the first record's ID with the
// last record's ticket is in no record.
template <bool TicketFirst>
void floorScan(benchmark::State &state, int idRow, int ticketRow)
{
    const std::u16string id(roster::kRows[idRow].idNumber);
    const std::u16string ticket(roster::kRows[ticketRow].ticketNumber);
    for (auto _ : state)
        benchmark::DoNotOptimize(scan<TicketFirst>(id, ticket));
}

void bothScan(benchmark::State &state, int idRow, int ticketRow) { floorScan<false>(state, idRow, ticketRow); }
void ticketFirstScan(benchmark::State &state, int idRow, int ticketRow) { floorScan<true>(state, idRow, ticketRow); }

BENCHMARK_CAPTURE(bothScan, hit_slot_1345, 1344, 1344);
BENCHMARK_CAPTURE(bothScan, miss, 0, 1344);
BENCHMARK_CAPTURE(ticketFirstScan, hit_slot_1345, 1344, 1344);
BENCHMARK_CAPTURE(ticketFirstScan, miss, 0, 1344);

} // namespace

BENCHMARK_MAIN();
