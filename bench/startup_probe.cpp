// The program as it starts, ending after its first painted frame: what a
// profiler counts as the program's start-up.
#include "first_paint_quitter.h"
#include "query_window/query_window.h"
#include "window_system/platform_choice.h"
#include "window_system/window_system.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const std::unique_ptr<WindowSystem> windowSystem = window_system::connectToPlatform();
    QueryWindow form1(*windowSystem);
    FirstPaintQuitter quitter(form1);
    form1.show();
    return application.exec();
}
