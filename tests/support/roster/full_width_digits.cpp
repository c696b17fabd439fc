/*
 * Shifts each ASCII digit by a fixed offset: u'7' becomes U+FF17.
 */
#include "full_width_digits.h"

QString fullWidthDigits(QString text)
{
    for (QChar &unit : text) {
        if (unit >= u'0' && unit <= u'9')
            unit = QChar(unit.unicode() - u'0' + 0xFF10);
    }
    return text;
}
