// The program as it starts, ending after its first painted frame: what a
// profiler counts as the program's start-up.
#include "first_paint_quitter.h"
#include "query_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QueryWindow form1;
    FirstPaintQuitter quitter(form1);
    form1.show();
    return application.exec();
}
