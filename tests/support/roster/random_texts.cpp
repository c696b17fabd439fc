/*
 * Takes each random choice from below(), so the texts depend on the seed and on the order and
 * arguments of the calls. Adding, removing or reordering a draw changes what follows for the same
 * seed.
 */
#include "random_texts.h"

#include <array>

RandomTexts::RandomTexts(quint32 seed)
    : generator_(seed)
{ }

QString RandomTexts::damaged(const QString &text)
{
    QString result = text;
    // An empty text has no position to draw, so 0 stands in: inserting there works and removing
    // there does nothing.
    const qsizetype at = result.isEmpty() ? 0 : below(int(result.size()));
    const QChar digit(u'0' + below(10));
    switch (below(9)) {
    case 0:
        if (!result.isEmpty())
            result[at] = digit;
        break;
    case 1:
        result.remove(at, 1);
        break;
    case 2:
        result.insert(at, digit);
        break;
    case 3:
        if (result.size() > 1) {
            // The last character swaps with the first: in a text of 18, position 17 goes with 0.
            const qsizetype next = (at + 1) % result.size();
            std::swap(result[at], result[next]);
        }
        break;
    case 4:
        result.replace(u'X', u'x');
        break;
    case 5:
        if (!result.isEmpty() && result[at].isDigit())
            result[at] = QChar(result[at].unicode() - u'0' + 0xFF10);
        break;
    case 6:
        result.insert(below(2) ? result.size() : 0, u' ');
        break;
    case 7:
        result.append(below(2) ? QStringLiteral("\n") : QStringLiteral("\r\n"));
        break;
    default:
        result.truncate(at);
        break;
    }
    return result;
}

QString RandomTexts::arbitrary(int maxLength)
{
    QString result;
    // below() excludes its bound, so the + 1 lets maxLength itself come up.
    const int length = below(maxLength + 1);
    // A pass can add a low surrogate after its unit, so the result may be up to twice maxLength
    // long.
    for (int k = 0; k < length; ++k) {
        const QChar unit = arbitraryUnit();
        result += unit;
        // Emoji come as proper surrogate pairs more often than not.
        if (unit.isHighSurrogate() && below(3) > 0)
            result += QChar(0xDC00 + below(0x400));
    }
    return result;
}

QChar RandomTexts::arbitraryUnit()
{
    static constexpr std::array<char16_t, 8> kMarks {
        u'\0', u'\t', u'\n', u'\r', u'\x7f', u'\u0301', u'\u202e', u'\ufeff',
    };
    switch (below(8)) {
    case 0:
    case 1:
        return QChar(u'0' + below(10));
    case 2:
        // below(0x5F) gives at most 0x5E, so the range ends at 0x7E, the last printable ASCII
        // character.
        return QChar(0x20 + below(0x5F));
    case 3:
        return QChar(kMarks[below(int(kMarks.size()))]);
    case 4:
        return QChar(0x4E00 + below(0x5200));
    case 5:
        return QChar(0xD800 + below(0x800));
    case 6:
        return QChar(0xD83D);
    default:
        return QChar(below(0x10000));
    }
}
