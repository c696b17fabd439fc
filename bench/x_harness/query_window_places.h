#pragma once

#include "query_window/control_layout.h"
#include "x_watcher.h"

// Places on the query window, in client pixels at 96 dpi, that the harness
// looks at or clicks, taken from the window's layout table; the baseline
// window puts its banner at the same place.
namespace query_window_places {

inline XWatcher::Area areaOf(const control_layout::Control &control)
{
    const QRect pixels = control_layout::pixelRect(control);
    return {pixels.x(), pixels.y(), pixels.width(), pixels.height()};
}

// The red banner.
inline const XWatcher::Area kBanner = areaOf(control_layout::kBanner);

// Inside "软件使用说明", the narrow toggle at the right edge.
inline const int kToggleX = control_layout::pixelRect(control_layout::kInstructionsButton).center().x();
inline const int kToggleY = control_layout::pixelRect(control_layout::kInstructionsButton).center().y();

} // namespace query_window_places
