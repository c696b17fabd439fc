#include "caption_placement.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>

namespace {

// The area clipped to the top-level window's client area, which cuts off
// controls that reach past its edge.
QRect clippedToWindow(const QWidget &control, const QRect &area)
{
    const QWidget *window = control.window();
    const QRect client(control.mapFrom(window, QPoint(0, 0)), window->size());
    return area & client;
}

// QLineEdit keeps these between its contents rectangle and its text.
constexpr int kLineEditHorizontalMargin = 2;
constexpr int kLineEditVerticalMargin = 1;

} // namespace

// Labels are top-left aligned. The line box of a tall font may be taller than
// a label meant for its glyphs, so the vertical extent is the ink.
CaptionPlacement CaptionPlacement::of(const QLabel &label)
{
    const QFontMetrics metrics = label.fontMetrics();
    const QRect area = label.contentsRect();
    const QRect ink = metrics.tightBoundingRect(label.text()).translated(area.left(), area.top() + metrics.ascent());
    const QRect caption(area.left(), ink.top(), metrics.horizontalAdvance(label.text()), ink.height());
    return {clippedToWindow(label, area), caption};
}

// Buttons centre their caption, lines and all, inside the style's contents
// rectangle, which leaves room for the bevel.
CaptionPlacement CaptionPlacement::of(const QPushButton &button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const QRect area = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    const QSize size = button.fontMetrics().size(0, button.text());
    const QRect caption = QStyle::alignedRect(button.layoutDirection(), Qt::AlignCenter, size, area);
    return {clippedToWindow(button, area), caption};
}

// A line edit shows its text vertically centred, from the left of its frame.
CaptionPlacement CaptionPlacement::of(const QLineEdit &box, const QString &text)
{
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.lineWidth = box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box);
    option.state |= QStyle::State_Sunken;
    const QRect frameContents = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
    const QRect area = frameContents.marginsRemoved(box.textMargins())
                           .adjusted(kLineEditHorizontalMargin, kLineEditVerticalMargin, -kLineEditHorizontalMargin,
                                     -kLineEditVerticalMargin);
    const QFontMetrics metrics = box.fontMetrics();
    const QRect caption(area.left(), area.top() + (area.height() - metrics.height()) / 2,
                        metrics.horizontalAdvance(text), metrics.height());
    return {clippedToWindow(box, area), caption};
}
