#pragma once

#include <QFont>

// The window's fonts are named by their Chinese Windows face names. Elsewhere
// those names are mapped, once, to installed faces that cover Simplified Chinese.
namespace chinese_fonts {

QFont font(const QString &faceName, qreal pointSize, bool bold = false);

inline QFont songTi(qreal pointSize, bool bold = false) { return font(QStringLiteral("宋体"), pointSize, bold); }
inline QFont heiTi(qreal pointSize, bool bold = false) { return font(QStringLiteral("黑体"), pointSize, bold); }

} // namespace chinese_fonts
