// The yardstick for start-up and memory: a Qt window that shows what the query
// window shows as it starts, and no more. Same client size and caption, and
// the eight visible texts as labels at the same places, in the same faces,
// sizes and colours. It has no icon, no line edits, no buttons and no roster.
// Built as idle_baseline, it also runs an empty 50 ms timer, the least that
// ticking as often as the query window costs; built as
// startup_baseline_probe, it ends after its first painted frame.
#include "query_window/application_title.h"
#include "query_window/control_layout.h"
#include "units/twips.h"

#ifdef BASELINE_FIRST_PAINT
#include "first_paint_quitter.h"
#endif

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <string_view>

namespace {

// The controls the query window shows as it starts with a text in them.
constexpr std::string_view kShownAtStart[] = {"Label5", "Label1",   "Label6",   "Label2",
                                              "Label7", "Command3", "Command4", "Label8"};

void addLabel(QWidget &window, const control_layout::Control &control)
{
    auto *label = new QLabel(control_layout::shownText(control), &window);
    label->setGeometry(control_layout::pixelRect(control));
    label->setFont(control_layout::qFont(control.font));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (control.red) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
        label->setPalette(palette);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(kWindowCaption);
    window.setFixedSize(twips::toPixels(control_layout::kClientWidth, control_layout::kClientHeight));
    for (const control_layout::Control &control : control_layout::kControls) {
        if (std::ranges::find(kShownAtStart, control.objectName) != std::end(kShownAtStart))
            addLabel(window, control);
    }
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
