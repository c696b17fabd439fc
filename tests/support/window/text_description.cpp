#include "text_description.h"

QString describeText(const QString &text)
{
    constexpr qsizetype kShown = 40;
    QString shown = QStringLiteral("\"");
    for (const QChar c : QStringView(text).left(kShown)) {
        if ((c.unicode() >= 0x20 && c.unicode() < 0x7F && c != u'\\') || (c.isLetter() && !c.isSurrogate()))
            shown += c;
        else
            shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    shown += QLatin1Char('"');
    if (text.size() > kShown)
        shown += QStringLiteral("... (%1 units)").arg(text.size());
    return shown;
}
