#include "candidate_lookup.h"

#include "sealed_search/sealed_table.h"

namespace search {

// The sealed roster needs no fill: its entries are searched where they lie.
struct CandidateLookup::Roster {
    sealed::SealedTable table {sealed::kBuiltInRoster};
};

CandidateLookup::CandidateLookup()
    : roster_(std::make_unique<Roster>())
{
}

CandidateLookup::~CandidateLookup() = default;

void CandidateLookup::load()
{
    Q_ASSERT(roster_->table.isWellFormed());
}

std::optional<Candidate> CandidateLookup::find(const QString &idText, const QString &ticketText) const
{
    const std::optional<sealed::OpenedRecord> record = roster_->table.find(idText, ticketText);
    if (!record)
        return std::nullopt;
    return Candidate {record->name, record->scoreText};
}

bool CandidateLookup::takesTime()
{
    return true;
}

} // namespace search
