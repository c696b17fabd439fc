// The search against a plain scan of the same rows: length check plus memcmp
// on raw UTF-16 arrays, the least any exact linear scan can do.
#include "find_record.h"
#include "roster_rows.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <iostream>
#include <map>
#include <string>

namespace {

const roster::Tables &tables()
{
    static const roster::Tables filled = [] {
        roster::Tables tables;
        roster::fill(tables);
        return tables;
    }();
    return filled;
}

// A well-formed pair that is in no record: the first ID with the last ticket.
struct Query {
    QString id;
    QString ticket;
};

Query queryFor(const char *which)
{
    const roster::Tables &t = tables();
    const std::string name(which);
    if (name == "first")
        return {t.idNumbers[1], t.ticketNumbers[1]};
    if (name == "last")
        return {t.idNumbers[1345], t.ticketNumbers[1345]};
    return {t.idNumbers[1], t.ticketNumbers[1345]};
}

void chaxunScan(benchmark::State &state, const char *which)
{
    const Query query = queryFor(which);
    const roster::Tables &t = tables();
    for (auto _ : state)
        benchmark::DoNotOptimize(search::findRecord(t, query.id, query.ticket));
}

bool sameUnits(std::u16string_view stored, std::u16string_view typed)
{
    return stored.size() == typed.size()
        && std::memcmp(stored.data(), typed.data(), stored.size() * sizeof(char16_t)) == 0;
}

std::u16string_view unitsOf(const QString &text)
{
    return {reinterpret_cast<const char16_t *>(text.utf16()), size_t(text.size())};
}

void baselineScan(benchmark::State &state, const char *which)
{
    const Query query = queryFor(which);
    const std::u16string_view id = unitsOf(query.id);
    const std::u16string_view ticket = unitsOf(query.ticket);
    for (auto _ : state) {
        int found = roster::kNotFoundSlot;
        for (int k = 0; k < roster::kRecordCount; ++k) {
            const bool idMatches = sameUnits(roster::kRows[k].idNumber, id);
            const bool ticketMatches = sameUnits(roster::kRows[k].ticketNumber, ticket);
            if (idMatches & ticketMatches) {
                found = k + 1;
                break;
            }
        }
        benchmark::DoNotOptimize(found);
    }
}

BENCHMARK_CAPTURE(chaxunScan, hit_slot_1, "first");
BENCHMARK_CAPTURE(chaxunScan, hit_slot_1345, "last");
BENCHMARK_CAPTURE(chaxunScan, miss, "miss");
BENCHMARK_CAPTURE(baselineScan, hit_slot_1345, "last");
BENCHMARK_CAPTURE(baselineScan, miss, "miss");

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            nanoseconds_[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatio(const std::string &name) const
    {
        const auto ours = nanoseconds_.find("chaxunScan/" + name);
        const auto base = nanoseconds_.find("baselineScan/" + name);
        if (ours != nanoseconds_.end() && base != nanoseconds_.end())
            std::cout << name << ": chaxun / baseline = " << ours->second / base->second << '\n';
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
    reporter.printRatio("miss");
    reporter.printRatio("hit_slot_1345");
    benchmark::Shutdown();
    return 0;
}
