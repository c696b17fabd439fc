#include "chaxun.h"

#include <cstring>

namespace query {

namespace {

bool isInsideTables(qint16 slot)
{
    return slot >= 0 && slot < roster::kSlotCount;
}

inline quint64 lastFourUnits(const QString &text)
{
    quint64 units = 0;
    if (text.size() >= 4)
        std::memcpy(&units, text.data_ptr().data() + text.size() - 4, sizeof(units));
    return units;
}

// A text about to be compared with many others: its size and last four units
// are taken once. Roster texts of one kind share their leading digits and
// differ in their last ones (sequence and check digits, room and seat), so
// almost every comparison ends on those two, without a call.
class Probe
{
public:
    explicit Probe(const QString &text)
        : text_(text), size_(text.size()), tail_(lastFourUnits(text))
    {
    }

    bool equals(const QString &other) const
    {
        if (other.size() != size_ || lastFourUnits(other) != tail_)
            return false;
        return std::memcmp(text_.constData(), other.constData(), size_t(size_) * sizeof(QChar)) == 0;
    }

private:
    const QString &text_;
    qsizetype size_;
    quint64 tail_;
};

} // namespace

bool sameText(const QString &a, const QString &b)
{
    return Probe(a).equals(b);
}

qint16 chaxun(const QString &idText, const QString &ticketText, qint16 &i,
              const roster::Table &shenfenzheng, const roster::Table &zhunkaozheng)
{
    // Counting in a register and handing the slot back through i at the end
    // leaves i exactly as counting in it directly would.
    const Probe id(idText);
    const Probe ticket(ticketText);
    qint16 slot = roster::kFirstRecordSlot;
    while (slot <= roster::kLastRecordSlot) {
        if (!isInsideTables(slot))
            break;
        // Both comparisons at every slot, as a plain AND of the two outcomes.
        const bool idMatches = id.equals(shenfenzheng[slot]);
        const bool ticketMatches = ticket.equals(zhunkaozheng[slot]);
        if (idMatches & ticketMatches)
            return i = slot;
        if (qAddOverflow(slot, qint16(1), &slot))
            break;
    }
    return i = roster::kNotFoundSlot;
}

} // namespace query
