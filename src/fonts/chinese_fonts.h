#pragma once

#include <QFont>
#include <QString>

// The window's fonts are the Chinese Windows faces 宋体 and 黑体. Windows knows
// them by those names. Elsewhere each is asked for by the real name of the
// installed face that stands in for it, found once: a name the font system
// does not know makes every request miss and search all faces for a fallback.
namespace chinese_fonts {

QString songTiFamily();
QString heiTiFamily();

QFont songTi(qreal pointSize, bool bold = false);
QFont heiTi(qreal pointSize, bool bold = false);

} // namespace chinese_fonts
