/*
 * Copies the text piece by piece, spacing out the digits of hyphenated numbers: "555-0100" becomes
 * "5 5 5-0 1 0 0".
 */
#include "accessibility/spoken_text.h"

#include <QRegularExpression>

namespace accessibility {

QString withTelephoneNumbersDigitByDigit(const QString &text)
{
    // At least one hyphen is required, so a plain run of digits stays whole.
    static const QRegularExpression telephoneNumber(QStringLiteral("\\d+(?:-\\d+)+"));
    // Matches the empty place between two digits, so replacing inserts a space and loses nothing.
    static const QRegularExpression betweenDigits(QStringLiteral("(?<=\\d)(?=\\d)"));
    QString spoken;
    qsizetype done = 0;
    for (const QRegularExpressionMatch &number : telephoneNumber.globalMatch(text)) {
        spoken += text.mid(done, number.capturedStart() - done);
        spoken += number.captured().replace(betweenDigits, QStringLiteral(" "));
        done = number.capturedEnd();
    }
    return spoken + text.mid(done);
}

} // namespace accessibility
