// The least a Qt program costs that shows the query window's banner: one
// window of the same client size, one label in the same place and font.
// Built as idle_baseline, it also runs an empty 50 ms timer, the least that
// ticking as often as the query window costs.
#include "chinese_fonts.h"
#include "twips.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(twips::toPixels(9090, 5025));
    auto *banner = new QLabel(QStringLiteral("2019年雁原事业单位公开招聘工作人员笔试成绩"), &window);
    banner->setGeometry(twips::toPixels(240, 360, 8535, 495));
    banner->setFont(chinese_fonts::heiTi(18.75, true));
    QPalette palette = banner->palette();
    palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
    banner->setPalette(palette);
#ifdef BASELINE_TICKS
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, &window, [] {});
    ticker.start(50);
#endif
    window.show();
    return application.exec();
}
