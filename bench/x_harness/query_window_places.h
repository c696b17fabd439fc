#pragma once

#include "x_watcher.h"

// Places on the query window, in client pixels at 96 dpi, that the harness
// looks at or clicks; the baseline window puts its banner at the same place.
namespace query_window_places {

// The red banner, twips (240, 360, 8535, 495).
inline constexpr XWatcher::Area kBanner {16, 24, 569, 33};

// Inside "软件使用说明", the narrow toggle at the right edge, twips (8760, 1560, 375, 1575).
inline constexpr int kToggleX = 594;
inline constexpr int kToggleY = 150;

} // namespace query_window_places
