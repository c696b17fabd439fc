#include "twips_geometry.h"

#include "twips.h"

#include <QWidget>
#include <QWindow>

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
    window_.move(write(twips, left_), window_.pos().y());
}

void TwipsGeometry::setTop(float twips)
{
    window_.move(window_.pos().x(), write(twips, top_));
}

void TwipsGeometry::setWidth(float twips)
{
    const int frame = outerPixels().width() - window_.width();
    window_.resize(write(twips, width_) - frame, window_.height());
}

void TwipsGeometry::setHeight(float twips)
{
    const int frame = outerPixels().height() - window_.height();
    window_.resize(window_.width(), write(twips, height_) - frame);
}

// Before the window is mapped QWidget reports no frame, but the platform
// window may already know its margins (it does on Windows).
QRect TwipsGeometry::outerPixels() const
{
    const QMargins frame = window_.windowHandle() ? window_.windowHandle()->frameMargins() : QMargins();
    return QRect(window_.pos(), window_.size().grownBy(frame));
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
