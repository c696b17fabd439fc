/*
 * Translates between twips and the pixels in which the toolkit places windows. Setters go through
 * write, which remembers the twips together with the pixels they became; getters go through read,
 * which returns the remembered twips while the window still has that pixel value and converts
 * afresh otherwise.
 */
#include "twips_geometry.h"

#include "twips.h"
#include "window_system.h"

#include <QWidget>

TwipsGeometry::TwipsGeometry(QWidget &window)
    : window_(window)
{
}

float TwipsGeometry::left() const { return read(outerPixels().left(), left_); }
float TwipsGeometry::top() const { return read(outerPixels().top(), top_); }
float TwipsGeometry::width() const { return read(outerPixels().width(), width_); }
float TwipsGeometry::height() const { return read(outerPixels().height(), height_); }

void TwipsGeometry::setLeft(float twips)
{
    WindowSystem &windowSystem = WindowSystem::instance();
    // The other coordinate is passed on in pixels, so its remembered twips stay valid.
    windowSystem.moveFrame(window_, QPoint(write(twips, left_), windowSystem.framePosition(window_).y()));
}

void TwipsGeometry::setTop(float twips)
{
    WindowSystem &windowSystem = WindowSystem::instance();
    windowSystem.moveFrame(window_, QPoint(windowSystem.framePosition(window_).x(), write(twips, top_)));
}

void TwipsGeometry::setWidth(float twips)
{
    // resize takes the size without the frame: with 616 pixels outside and 600 inside, 16 come off
    // the requested width.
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
    return WindowSystem::instance().frameGeometry(window_);
}

float TwipsGeometry::read(int pixels, const Written &written)
{
    return written.valid && written.pixels == pixels ? written.twips : twips::fromPixels(pixels);
}

int TwipsGeometry::write(float twips, Written &written)
{
    written = {twips, twips::toPixels(twips), true};
    return written.pixels;
}
