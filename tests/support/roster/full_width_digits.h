#pragma once

#include <QString>

// The text with each ASCII digit replaced by its full-width form (U+FF10 to
// U+FF19), the way a Chinese input method often types numbers.
QString fullWidthDigits(QString text);
