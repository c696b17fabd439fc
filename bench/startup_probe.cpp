// The program as it starts, ending after its first painted frame: what a
// profiler counts as the program's start-up.
#include "first_paint_quitter.h"
#include "form1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    Form1 form1;
    FirstPaintQuitter quitter(form1);
    form1.show();
    return application.exec();
}
