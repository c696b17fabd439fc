#pragma once

#include "roster/roster_tables.h"

#include <functional>

// The roster as the query window fills it, for picking records of a kind.
class RosterSamples : public roster::Tables
{
public:
    static const RosterSamples &filled();

    // The first slot whose record satisfies matches, or 0 if none does.
    qint16 firstSlot(const std::function<bool(qint16)> &matches) const;
    // The slots of ID numbers that stand in more than one record.
    QList<qint16> slotsOfRepeatedId() const;

private:
    RosterSamples();
};
