"""A Wayland session on a private X server: GNOME's compositor, mutter, nested
in Xvfb, with its Xwayland for X clients. Programs started in it see both
WAYLAND_DISPLAY and DISPLAY (Xwayland's), as on a GNOME desktop."""

import os

from score_query.x_session import STARTUP_TIMEOUT, XSession, poll, run_tool

COMPOSITOR_TOOLS = ("mutter", "Xwayland")
# Written by the command mutter runs inside the session, which ends (and
# mutter with it) once the file is gone.
INSIDE_SESSION = ('printf "%s\\n" "$DISPLAY" "$WAYLAND_DISPLAY" "$XAUTHORITY" > "$1.part" && mv "$1.part" "$1"; '
                  'while [ -e "$1" ]; do sleep 0.2; done')
# Starting the compositor and Xwayland in software takes a few seconds.
COMPOSITOR_STARTUP_TIMEOUT = 2 * STARTUP_TIMEOUT


class XwaylandDisplay:
    """Xwayland's display in the session, driven as an XSession is: its
    programs' logs go with the host session's."""

    def __init__(self, host, env):
        self._host = host
        self.env = env
        self.window_manager = "mutter"

    def run(self, *command, check=False):
        return run_tool(self.env, command, check)

    def start(self, command, log_name, settings=None):
        return self._host.start(command, log_name, settings, env=self.env)

    def log_text(self, log_name):
        return self._host.log_text(log_name)


class NestedWaylandSession:
    """mutter's Wayland session in a window of a private Xvfb as large as its
    one output, width x height. host is the Xvfb's session (for screenshots of
    what the compositor shows), xwayland the session's X display; env is what
    a program started in the session sees, with QT_QPA_PLATFORM unset. Use
    it as a context manager."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.host = XSession(width, height, window_manager=None, session_bus=True)
        self.env = None
        self.xwayland = None

    def __enter__(self):
        self.host.__enter__()
        try:
            self._start_compositor()
        except BaseException:
            self.host.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        return self.host.__exit__(*exc)

    def _start_compositor(self):
        ready = os.path.join(self.host.env["XDG_RUNTIME_DIR"], "session-ready")
        compositor = self.host.start(
            ["mutter", "--nested", "--wayland", "--wayland-display=score-query-wayland",
             "--", "sh", "-c", INSIDE_SESSION, "sh", ready], "mutter",
            {"LIBGL_ALWAYS_SOFTWARE": "1", "MUTTER_DEBUG_DUMMY_MODE_SPECS": f"{self.width}x{self.height}"})

        def started():
            if compositor.poll() is not None:
                raise RuntimeError(f"mutter exited at start-up:\n{self.host.log_text('mutter')}")
            return os.path.exists(ready)

        if not poll(started, COMPOSITOR_STARTUP_TIMEOUT):
            raise RuntimeError(f"mutter's Wayland session did not come up:\n{self.host.log_text('mutter')}")
        with open(ready, encoding="utf-8") as file:
            display, wayland_display, xauthority = file.read().splitlines()[:3]
        self.env = {key: value for key, value in self.host.env.items() if key != "QT_QPA_PLATFORM"}
        self.env.update({"DISPLAY": display, "WAYLAND_DISPLAY": wayland_display, "XAUTHORITY": xauthority})
        self.xwayland = XwaylandDisplay(self.host, self.env)
