#pragma once

#include <QString>

namespace accessibility {

// text with each telephone number (digits in groups joined by "-") spelt out
// digit by digit, as it is dialled: speech synthesisers read a long run of
// digits as an amount.
QString withTelephoneNumbersDigitByDigit(const QString &text);

} // namespace accessibility
