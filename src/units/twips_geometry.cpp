/*
 * Keeps a window's outer rectangle in twips on top of a toolkit that works in whole pixels. Each
 * setter records the twips it was given beside the pixel they round to, then moves or resizes the
 * window; rect compares those pixels with the window's present ones.
 */
#include "twips_geometry.h"

#include "twips.h"
#include "window_system/window_system.h"

#include <QWidget>

TwipsGeometry::TwipsGeometry(QWidget &window, WindowSystem &windowSystem)
    : window_(window)
    , windowSystem_(windowSystem)
{ }

TwipsRect TwipsGeometry::rect() const
{
    const QRect outer = outerPixels();
    return {read(outer.left(), left_), read(outer.top(), top_), read(outer.width(), width_),
            read(outer.height(), height_)};
}

void TwipsGeometry::setLeft(float twips)
{
    // The top goes back in pixels as it stands, without write, so its remembered twips survive.
    windowSystem_.moveFrame(window_, QPoint(write(twips, left_), outerPixels().top()));
}

void TwipsGeometry::setTop(float twips)
{
    windowSystem_.moveFrame(window_, QPoint(outerPixels().left(), write(twips, top_)));
}

void TwipsGeometry::moveTo(float left, float top)
{
    windowSystem_.moveFrame(window_, QPoint(write(left, left_), write(top, top_)));
}

void TwipsGeometry::setWidth(float twips)
{
    // resize takes the size without the frame, so the frame's share comes off: 3000 twips are 200
    // pixels, and with 6 pixels of frame the widget gets 194.
    const int frame = outerPixels().width() - window_.width();
    window_.resize(write(twips, width_) - frame, window_.height());
}

void TwipsGeometry::setHeight(float twips)
{
    const int frame = outerPixels().height() - window_.height();
    window_.resize(window_.width(), write(twips, height_) - frame);
}

QRect TwipsGeometry::outerPixels() const
{
    return windowSystem_.frameGeometry(window_);
}

float TwipsGeometry::read(int pixels, const Written &written)
{
    // After writing 100 twips, which round to 7 pixels, a window still at 7 reads 100 and not 105;
    // moved to 8, it reads 120.
    return written.valid && written.pixels == pixels ? written.twips : twips::fromPixels(pixels);
}

int TwipsGeometry::write(float twips, Written &written)
{
    written = {twips, twips::toPixels(twips), true};
    return written.pixels;
}
