#pragma once

#include <QRect>
#include <QSize>
#include <QtMath>

// The program thinks in twips; Qt's device-independent pixels are 1/96 inch,
// so 15 twips make one of them and Qt's own high-DPI scaling does the rest.
namespace twips {

inline constexpr float kPerPixel = 15.0f;

inline int toPixels(float twips)
{
    return qRound(twips / kPerPixel);
}
inline float fromPixels(int pixels)
{
    return float(pixels) * kPerPixel;
}

inline QSize toPixels(int width, int height)
{
    return {toPixels(float(width)), toPixels(float(height))};
}

inline QRect toPixels(int left, int top, int width, int height)
{
    return {toPixels(float(left)), toPixels(float(top)), toPixels(float(width)), toPixels(float(height))};
}

} // namespace twips
