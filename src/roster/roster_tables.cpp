#include "roster_tables.h"

#include "roster_rows.h"

namespace roster {

namespace {

void fillColumn(Table &table, std::u16string_view Row::*column)
{
    for (qint16 slot = kFirstRecordSlot; slot <= kLastRecordSlot; ++slot) {
        const std::u16string_view text = kRows[slot - kFirstRecordSlot].*column;
        table[slot] = QString(reinterpret_cast<const QChar *>(text.data()), qsizetype(text.size()));
    }
}

} // namespace

void fillTicketNumbers(Table &zhunkaozheng) { fillColumn(zhunkaozheng, &Row::ticketNumber); }
void fillNames(Table &xingming) { fillColumn(xingming, &Row::name); }
void fillScoreTexts(Table &chengji) { fillColumn(chengji, &Row::scoreText); }
void fillIdNumbers(Table &shenfenzheng) { fillColumn(shenfenzheng, &Row::idNumber); }

} // namespace roster
