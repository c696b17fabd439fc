#include "query_window/query_window.h"
#include "window_system/platform_choice.h"
#include "window_system/window_system.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    window_system::preferDockablePlatform();
    QApplication application(argc, argv);
    const std::unique_ptr<WindowSystem> windowSystem = window_system::connectToPlatform();
    QueryWindow window(*windowSystem);
    window.show();
    return application.exec();
}
