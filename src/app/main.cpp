#include "query_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QueryWindow window;
    window.show();
    return application.exec();
}
