#pragma once

#include <QtGlobal>

// The window icon's pixels, premultiplied ARGB, row by row: resources/icon.png
// decoded at build time (tools/icon_pixels).
namespace window_icon {

extern const int kWidth;
extern const int kHeight;
extern const quint32 kPixels[];

} // namespace window_icon
