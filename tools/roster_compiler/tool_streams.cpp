#include "tool_streams.h"

#include <cstdio>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

namespace rostercheck {

void useBinaryStderr()
{
#ifdef Q_OS_WIN
    _setmode(_fileno(stderr), _O_BINARY);
#endif
}

void printError(const QString &message)
{
    std::fputs((message + u'\n').toUtf8().constData(), stderr);
}

} // namespace rostercheck
