/*
 * Fills one shared roster on first use and searches its record slots in ascending order.
 */
#include "roster_samples.h"

#include <QHash>

#include <algorithm>

const RosterSamples &RosterSamples::filled()
{
    static const RosterSamples samples;
    return samples;
}

RosterSamples::RosterSamples()
{
    roster::fill(*this);
}

qint16 RosterSamples::firstSlot(const std::function<bool(qint16)> &matches) const
{
    for (qint16 slot = roster::kFirstRecordSlot; slot <= roster::kLastRecordSlot; ++slot) {
        if (matches(slot))
            return slot;
    }
    return 0;
}

QList<qint16> RosterSamples::slotsOfRepeatedId() const
{
    QHash<QString, QList<qint16>> slotsById;
    for (qint16 slot = roster::kFirstRecordSlot; slot <= roster::kLastRecordSlot; ++slot)
        slotsById[idNumbers[slot]] << slot;
    QList<qint16> repeated;
    for (const QList<qint16> &slotsOfOneId : std::as_const(slotsById)) {
        if (slotsOfOneId.size() > 1)
            repeated << slotsOfOneId;
    }
    // QHash iterates in no fixed order, so sorting is what makes the result the same from run to
    // run. It also mixes the groups, so slots sharing an ID number need not be neighbours.
    std::sort(repeated.begin(), repeated.end());
    return repeated;
}
