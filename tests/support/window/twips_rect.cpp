/*
 * Writes rectangles as text for test messages, with nine significant digits, enough to tell any
 * two floats apart.
 */
#include "twips_rect.h"

#include <QTest>

QString textOf(const TwipsRect &rect)
{
    return QStringLiteral("(left %1, top %2, width %3, height %4)")
        .arg(rect.left, 0, 'g', 9)
        .arg(rect.top, 0, 'g', 9)
        .arg(rect.width, 0, 'g', 9)
        .arg(rect.height, 0, 'g', 9);
}

char *toString(const TwipsRect &rect)
{
    return QTest::toString(textOf(rect));
}
