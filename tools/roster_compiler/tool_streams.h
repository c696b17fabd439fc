#pragma once

#include <QString>

namespace rostercheck {

// The build tools' messages end in LF everywhere: a text-mode stderr would
// end them in CRLF on Windows. Call before the first message.
void useBinaryStderr();

// message and a line end, in UTF-8, on stderr.
void printError(const QString &message);

} // namespace rostercheck
