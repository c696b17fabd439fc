/*
 * Checks a font from two sides, what the QFont asks for and what QFontInfo says it resolved to,
 * and joins a phrase for each difference into one text.
 */
#include "chinese_faces.h"

#include <QFontInfo>

QStringList namesOf(ChineseFace face)
{
#ifdef Q_OS_WIN
    return face == ChineseFace::SongTi ? QStringList {QStringLiteral("宋体"), QStringLiteral("SimSun")}
                                       : QStringList {QStringLiteral("黑体"), QStringLiteral("SimHei")};
#else
    return {face == ChineseFace::SongTi ? QStringLiteral("AR PL UMing CN") : QStringLiteral("WenQuanYi Zen Hei")};
#endif
}

QString faceMismatch(const QFont &font, ChineseFace face, qreal pointSize, bool bold)
{
    const QStringList names = namesOf(face);
    const QFontInfo resolved(font);
    QStringList differences;
    if (!names.contains(font.family()))
        differences << QStringLiteral("asks for \"%1\"").arg(font.family());
    // A QFont keeps the family it was asked for even when that is not installed, so only the
    // resolved name reveals a fallback.
    if (!names.contains(resolved.family()))
        differences << QStringLiteral("resolves to \"%1\"").arg(resolved.family());
    // Sizes are floating-point, so a tiny rounding difference is let through.
    if (!qFuzzyCompare(resolved.pointSizeF(), pointSize))
        differences << QStringLiteral("%1 pt").arg(resolved.pointSizeF());
    if (resolved.weight() != (bold ? QFont::Bold : QFont::Normal))
        differences << QStringLiteral("weight %1").arg(resolved.weight());
    if (resolved.italic() || font.underline() || font.strikeOut())
        differences << QStringLiteral("italic, underlined or struck out");
    return differences.join(QStringLiteral("; "));
}
