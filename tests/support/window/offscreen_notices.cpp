/*
 * Installs a message handler that swallows warnings opening with one fixed phrase and hands the
 * rest to the handler it replaced.
 */
#include "offscreen_notices.h"

#include <QString>
#include <QtGlobal>

namespace {

QtMessageHandler passOn = nullptr;

void dropPlatformNotices(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support ")))
        return;
    passOn(type, context, message);
}

} // namespace

void silenceOffscreenPlatformNotices()
{
    // A second install would return dropPlatformNotices itself, and passing on would then recurse
    // without end.
    if (!passOn)
        passOn = qInstallMessageHandler(dropPlatformNotices);
}
