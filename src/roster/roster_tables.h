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

// Each fill copies the built-in texts of one column into slots 1 to 1345.
void fillTicketNumbers(Table &zhunkaozheng);
void fillNames(Table &xingming);
void fillScoreTexts(Table &chengji);
void fillIdNumbers(Table &shenfenzheng);

} // namespace roster
