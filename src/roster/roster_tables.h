#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

namespace roster {

// Slots 0 and 1346 exist but are never written; records stand at 1 to 1345.
inline constexpr qint16 kFirstRecordSlot = 1;
inline constexpr qint16 kLastRecordSlot = 1345;
inline constexpr qint16 kNotFoundSlot = 1346;
inline constexpr qint16 kSlotCount = 1347;
inline constexpr int kRecordCount = kLastRecordSlot;

using Table = std::array<QString, kSlotCount>;

// Four parallel tables: slot k of each belongs to record k.
struct Tables {
    Table idNumbers;
    Table ticketNumbers;
    Table names;
    Table scoreTexts;
};

// Puts the built-in texts into slots 1 to 1345: ticket numbers, names and
// score texts first, ID numbers last.
void fill(Tables &tables);

} // namespace roster
