/*
 * Answers queries by handing the typed pair to the sealed table and translating its result for the
 * query window.
 */
#include "candidate_lookup.h"

#include "sealed_search/sealed_table.h"

namespace search {

// The sealed roster needs no fill: its entries are searched where they lie.
struct CandidateLookup::Roster {
    sealed::SealedTable table {sealed::kBuiltInRoster};
};

CandidateLookup::CandidateLookup()
    : roster_(std::make_unique<Roster>())
{ }

CandidateLookup::~CandidateLookup() = default;

void CandidateLookup::load()
{
    // Checked in debug builds only; elsewhere a malformed roster shows as a miss on every query,
    // because search tests it again.
    Q_ASSERT(roster_->table.isWellFormed());
}

QueryResult CandidateLookup::find(const QString &idText, const QString &ticketText) const
{
    const sealed::SearchResult result = roster_->table.search(idText, ticketText);
    // Carries the flag over, so that a derivation that could not run is not taken for a pair
    // without a record.
    if (!result.record)
        return {std::nullopt, result.outOfMemory};
    return {Candidate {result.record->name, result.record->scoreText}};
}

bool CandidateLookup::takesTime()
{
    // A well-formed pair costs a full Argon2id derivation, hit or miss.
    return true;
}

} // namespace search
