/*
 * Joins the four roster tables into one record per slot and indexes them by the pair of ID number
 * and ticket number, so that tests can look up the expected answer to a query. The constructor
 * does all the loading; find() hands out pointers into the object's own list.
 */
#include "roster_oracle.h"

#include "roster_tables.h"

#include <memory>

RosterOracle::RosterOracle()
{
    auto shenfenzheng = std::make_unique<roster::Table>();
    auto zhunkaozheng = std::make_unique<roster::Table>();
    auto xingming = std::make_unique<roster::Table>();
    auto chengji = std::make_unique<roster::Table>();
    roster::fillIdNumbers(*shenfenzheng);
    roster::fillTicketNumbers(*zhunkaozheng);
    roster::fillNames(*xingming);
    roster::fillScoreTexts(*chengji);

    for (qint16 slot = roster::kFirstRecordSlot; slot <= roster::kLastRecordSlot; ++slot) {
        records_.append({slot, (*shenfenzheng)[slot], (*zhunkaozheng)[slot], (*xingming)[slot], (*chengji)[slot]});
        // The index is the position in records_, not the slot: the first record gets 0 whatever
        // its slot.
        byPair_.insert({records_.last().id, records_.last().ticket}, records_.size() - 1);
    }
    // Pairs are distinct in the roster; a repeated one would make this oracle ambiguous.
    if (byPair_.size() != records_.size())
        qFatal("the roster repeats an (ID number, ticket number) pair");
}

const RosterOracle::Record *RosterOracle::find(const QString &id, const QString &ticket) const
{
    const auto found = byPair_.constFind({id, ticket});
    return found == byPair_.cend() ? nullptr : &records_[*found];
}
