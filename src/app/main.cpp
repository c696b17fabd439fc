#include "platform_choice.h"
#include "query_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    window_system::preferDockablePlatform();
    QApplication application(argc, argv);
    QueryWindow window;
    window.show();
    return application.exec();
}
