#include "find_record.h"

#include <cstring>

namespace search {

namespace {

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
// almost every comparison ends on those two, without a call: a miss takes
// 2.15 µs instead of 15 µs (docs/performance.md, "The search").
class Probe
{
public:
    explicit Probe(const QString &text)
        : text_(text)
        , size_(text.size())
        , tail_(lastFourUnits(text))
    { }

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

qint16 findRecord(const roster::Tables &roster, const QString &idText, const QString &ticketText)
{
    const Probe id(idText);
    const Probe ticket(ticketText);
    for (qint16 slot = roster::kFirstRecordSlot; slot <= roster::kLastRecordSlot; ++slot) {
        const bool idMatches = id.equals(roster.idNumbers[slot]);
        const bool ticketMatches = ticket.equals(roster.ticketNumbers[slot]);
        if (idMatches & ticketMatches)
            return slot;
    }
    return roster::kNotFoundSlot;
}

} // namespace search
