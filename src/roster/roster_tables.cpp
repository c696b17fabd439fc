#include "roster_tables.h"

#include "roster_rows.h"

namespace roster {

namespace {

void fillColumn(Table &table, std::u16string_view (Row::*column)() const)
{
    for (qint16 slot = kFirstRecordSlot; slot <= kLastRecordSlot; ++slot) {
        const std::u16string_view text = (kRows[slot - kFirstRecordSlot].*column)();
        // The rows are constants that outlive every table: no copy is needed.
        table[slot] = QString::fromRawData(reinterpret_cast<const QChar *>(text.data()), qsizetype(text.size()));
    }
}

} // namespace

void fill(Tables &tables)
{
    fillColumn(tables.ticketNumbers, &Row::ticketNumber);
    fillColumn(tables.names, &Row::name);
    fillColumn(tables.scoreTexts, &Row::scoreText);
    fillColumn(tables.idNumbers, &Row::idNumber);
}

} // namespace roster
