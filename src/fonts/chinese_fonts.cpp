#include "chinese_fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace chinese_fonts {

namespace {

// The first of the names that is installed, else any face that covers
// Simplified Chinese. Windows knows 宋体 and 黑体 by their Chinese names (and
// their English ones); elsewhere stand-ins are installed under names of their own.
QString installedFamily(const QStringList &names)
{
    const QStringList available = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    for (const QString &family : names) {
        if (available.contains(family))
            return family;
    }
    return available.value(0, names.first());
}

QFont font(const QString &family, qreal pointSize, bool bold)
{
    QFont result(family);
    result.setPointSizeF(pointSize);
    result.setWeight(bold ? QFont::Bold : QFont::Normal);
    return result;
}

} // namespace

QString songTiFamily()
{
    static const QString family =
        installedFamily({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("AR PL UMing CN"),
                         QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Source Han Serif SC")});
    return family;
}

QString heiTiFamily()
{
    static const QString family =
        installedFamily({QStringLiteral("黑体"), QStringLiteral("SimHei"), QStringLiteral("WenQuanYi Zen Hei"),
                         QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Source Han Sans SC")});
    return family;
}

QFont songTi(qreal pointSize, bool bold)
{
    return font(songTiFamily(), pointSize, bold);
}

QFont heiTi(qreal pointSize, bool bold)
{
    return font(heiTiFamily(), pointSize, bold);
}

} // namespace chinese_fonts
