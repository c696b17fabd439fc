// The yardstick for start-up and memory: a Qt window that shows what the query
// window shows as it starts, and no more. Same client size and caption, and
// the eight visible texts as labels at the same places, in the same faces,
// sizes and colours. It has no icon, no line edits, no buttons and no roster.
// Built as idle_baseline, it also runs an empty 50 ms timer, the least that
// ticking as often as the query window costs; built as
// startup_baseline_probe, it ends after its first painted frame.
#include "chinese_fonts.h"
#include "twips.h"

#ifdef BASELINE_FIRST_PAINT
#include "first_paint_quitter.h"
#endif

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace {

void addLabel(QWidget &window, const QString &text, const QRect &twipsRect, const QFont &font, bool red = false)
{
    auto *label = new QLabel(text, &window);
    label->setGeometry(twips::toPixels(twipsRect.x(), twipsRect.y(), twipsRect.width(), twipsRect.height()));
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (red) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
        label->setPalette(palette);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    using chinese_fonts::heiTi;
    using chinese_fonts::songTi;

    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("2019年雁原事业单位公开招聘工作人员笔试成绩查询软件"));
    window.setFixedSize(twips::toPixels(9090, 5025));
    addLabel(window, QStringLiteral("2019年雁原事业单位公开招聘工作人员笔试成绩"), {240, 360, 8535, 495},
             heiTi(18.75, true), true);
    addLabel(window, QStringLiteral("身份证号："), {1560, 1320, 1815, 495}, songTi(18));
    addLabel(window, QStringLiteral("*"), {7200, 1320, 735, 375}, heiTi(18, true), true);
    addLabel(window, QStringLiteral("准考证号："), {1560, 1920, 1815, 495}, songTi(18));
    addLabel(window, QStringLiteral("*"), {7200, 1920, 735, 375}, heiTi(18, true), true);
    addLabel(window, QStringLiteral("确    定"), {2760, 2880, 3255, 615}, songTi(18));
    addLabel(window, QStringLiteral("软\n件\n使\n用\n说\n明"), {8760, 1560, 375, 1575}, songTi(12));
    addLabel(window, QStringLiteral("雁原人社局办公室制"), {6360, 4680, 2655, 375}, songTi(14.25), true);
#ifdef BASELINE_TICKS
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, &window, [] {});
    ticker.start(50);
#endif
#ifdef BASELINE_FIRST_PAINT
    FirstPaintQuitter quitter(window);
#endif
    window.show();
    return application.exec();
}
