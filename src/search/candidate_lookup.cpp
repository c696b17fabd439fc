/*
 * Answers queries from plain tables in memory, which load has to fill before find can give a
 * record.
 */
#include "candidate_lookup.h"

#include "find_record.h"
#include "roster/roster_tables.h"

namespace search {

struct CandidateLookup::Roster {
    roster::Tables tables;
};

CandidateLookup::CandidateLookup()
    : roster_(std::make_unique<Roster>())
{ }

CandidateLookup::~CandidateLookup() = default;

void CandidateLookup::load()
{
    roster::fill(roster_->tables);
}

QueryResult CandidateLookup::find(const QString &idText, const QString &ticketText) const
{
    const qint16 slot = findRecord(roster_->tables, idText, ticketText);
    // A miss is slot 1346, which exists in the tables; without this test it would come back as a
    // candidate with empty texts.
    if (slot > roster::kLastRecordSlot)
        return {};
    return {Candidate {roster_->tables.names[slot], roster_->tables.scoreTexts[slot]}};
}

bool CandidateLookup::takesTime()
{
    return false;
}

} // namespace search
