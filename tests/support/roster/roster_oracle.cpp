/*
 * Copies the roster into a list and indexes it by pair, so that a lookup is one exact hash match.
 * The index holds positions, not pointers, because appending can move the records while the list
 * is built.
 */
#include "roster_oracle.h"

#include "roster_samples.h"

RosterOracle::RosterOracle()
{
    const RosterSamples &roster = RosterSamples::filled();
    for (qint16 slot = roster::kFirstRecordSlot; slot <= roster::kLastRecordSlot; ++slot) {
        records_.append(
            {slot, roster.idNumbers[slot], roster.ticketNumbers[slot], roster.names[slot], roster.scoreTexts[slot]});
        // Runs after the append, so size() - 1 is the new record's position.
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
