#pragma once

#include <memory>

class WindowSystem;

namespace window_system {

// Docking needs the places of windows, which Wayland does not give a client:
// on a Wayland session with Xwayland the program runs on X11, unless the
// user has chosen a platform. Called before the application object exists.
void preferDockablePlatform();

// The window system the application runs on; after the application object.
std::unique_ptr<WindowSystem> connectToPlatform();

} // namespace window_system
