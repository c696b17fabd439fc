#include "chaxun.h"

namespace query {

namespace {

bool isInsideTables(qint16 slot)
{
    return slot >= 0 && slot < roster::kSlotCount;
}

} // namespace

bool sameText(const QString &a, const QString &b)
{
    return a.size() == b.size() && QStringView(a) == QStringView(b);
}

qint16 chaxun(const QString &idText, const QString &ticketText, qint16 &i,
              const roster::Table &shenfenzheng, const roster::Table &zhunkaozheng)
{
    i = roster::kFirstRecordSlot;
    while (i <= roster::kLastRecordSlot) {
        if (!isInsideTables(i))
            return i = roster::kNotFoundSlot;
        // Both comparisons at every slot, as a plain AND of the two outcomes.
        const bool idMatches = sameText(idText, shenfenzheng[i]);
        const bool ticketMatches = sameText(ticketText, zhunkaozheng[i]);
        if (idMatches & ticketMatches)
            return i;
        if (qAddOverflow(i, qint16(1), &i))
            return i = roster::kNotFoundSlot;
    }
    return i;
}

} // namespace query
