#include "query_window/query_window.h"
#include "window_system/platform_choice.h"
#include "window_system/window_system.h"

#include <QApplication>

#if defined(SCORE_QUERY_SEALED) && defined(Q_OS_LINUX)
#include <sys/prctl.h>
#include <sys/resource.h>
#endif

namespace {

// A core dump of the sealed program would hold the typed numbers and the
// record shown. On Windows a dump is made only where the machine's owner set
// Windows Error Reporting to, which the program leaves to them.
void forbidCoreDumps()
{
#if defined(SCORE_QUERY_SEALED) && defined(Q_OS_LINUX)
    const rlimit none {0, 0};
    setrlimit(RLIMIT_CORE, &none);
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
#endif
}

} // namespace

int main(int argc, char *argv[])
{
    forbidCoreDumps();
    window_system::preferDockablePlatform();
    QApplication application(argc, argv);
    const std::unique_ptr<WindowSystem> windowSystem = window_system::connectToPlatform();
    QueryWindow window(*windowSystem);
    window.show();
    return application.exec();
}
