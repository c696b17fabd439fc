#include "chinese_fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace chinese_fonts {

namespace {

QStringList installedSimplifiedChinese(const QStringList &preferred)
{
    const QStringList available = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    QStringList found;
    for (const QString &family : preferred) {
        if (available.contains(family, Qt::CaseInsensitive))
            found << family;
    }
    return found.isEmpty() ? available : found;
}

const QString kSongTi = QStringLiteral("宋体");
const QString kHeiTi = QStringLiteral("黑体");

void registerSubstitutes()
{
    static const bool registered = [] {
        if (!QFontDatabase::hasFamily(kSongTi)) {
            QFont::insertSubstitutions(kSongTi, installedSimplifiedChinese({
                QStringLiteral("SimSun"), QStringLiteral("AR PL UMing CN"),
                QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Source Han Serif SC")}));
        }
        if (!QFontDatabase::hasFamily(kHeiTi)) {
            QFont::insertSubstitutions(kHeiTi, installedSimplifiedChinese({
                QStringLiteral("SimHei"), QStringLiteral("WenQuanYi Zen Hei"),
                QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Source Han Sans SC")}));
        }
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace

QFont font(const QString &faceName, qreal pointSize, bool bold)
{
    registerSubstitutes();
    QFont result(faceName);
    result.setPointSizeF(pointSize);
    result.setWeight(bold ? QFont::Bold : QFont::Normal);
    return result;
}

} // namespace chinese_fonts
