#pragma once

#include <QString>

// A text short enough for a failure message, quoted, with everything that
// would not print plainly (controls, marks, surrogates) as \uXXXX.
QString describeText(const QString &text);
