"""How closely the shown panel follows a held title-bar drag in a real X
server (Xvfb): the time from the window manager's move of the query window's
frame to the panel's arrival beside it, with the pointer moving at 360 px/s
in steps after random gaps (fixed gaps lock onto the docking timer's tick).

    PYTHONPATH=tools/pylib bench/dock_lag.py PROGRAM [--window-manager NAME]...
        [--seconds S] [--seed N]

Both windows' ConfigureNotify events are read on the root window by one
client and timed as they arrive."""

import argparse
import ctypes
import ctypes.util
import random
import select
import statistics
import sys
import threading
import time

from score_query.layout import TOGGLE_BUTTON_POINT
from score_query.texts import PANEL_TITLE
from score_query.x_session import WINDOW_MANAGERS, XSession, poll
from score_query.x_windows import windows_named, windows_of

SPEED = 360  # pixels a second
GAPS = (0.005, 0.030)  # seconds between the pointer's motions
SWING = 400  # pixels the drag goes right, then left, and again
CONFIGURE_NOTIFY = 22
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19


class ConfigureEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("above", ctypes.c_ulong), ("override_redirect", ctypes.c_int)]


class Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("configure", ConfigureEvent), ("pad", ctypes.c_long * 24)]


def load_x():
    xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    xlib.XConnectionNumber.argtypes = [ctypes.c_void_p]
    xlib.XPending.argtypes = [ctypes.c_void_p]
    xlib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(Event)]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
    xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    return xlib, xtst


class Recorder(threading.Thread):
    """Every ConfigureNotify of the root's children, with its time of arrival."""

    def __init__(self, xlib, display):
        super().__init__(daemon=True)
        self.xlib = xlib
        self.connection = xlib.XOpenDisplay(display.encode())
        xlib.XSelectInput(self.connection, xlib.XDefaultRootWindow(self.connection), SUBSTRUCTURE_NOTIFY_MASK)
        xlib.XFlush(self.connection)
        self.events = []
        self.stopping = False

    def run(self):
        socket = self.xlib.XConnectionNumber(self.connection)
        event = Event()
        while not self.stopping:
            select.select([socket], [], [], 0.05)
            while self.xlib.XPending(self.connection):
                self.xlib.XNextEvent(self.connection, ctypes.byref(event))
                if event.type == CONFIGURE_NOTIFY:
                    c = event.configure
                    self.events.append((time.monotonic(), c.window, c.x, c.y, c.width))

    def stop(self):
        self.stopping = True
        self.join()
        self.xlib.XCloseDisplay(self.connection)


def drag(xlib, xtst, display, start, seconds, rng):
    connection = xlib.XOpenDisplay(display.encode())

    def motion(x, y):
        xtst.XTestFakeMotionEvent(connection, -1, int(x), int(y), 0)
        xlib.XFlush(connection)

    x, y = start
    motion(x, y)
    xtst.XTestFakeButtonEvent(connection, 1, True, 0)
    # openbox starts the move on the first motion and follows only the next ones.
    motion(x - 10, y)
    time.sleep(0.2)
    began = time.monotonic()
    while (elapsed := time.monotonic() - began) < seconds:
        time.sleep(rng.uniform(*GAPS))
        travelled = SPEED * (time.monotonic() - began)
        swing = travelled % (2 * SWING)
        motion(x - 10 + (swing if swing < SWING else 2 * SWING - swing), y)
    xtst.XTestFakeButtonEvent(connection, 1, False, 0)
    xlib.XFlush(connection)
    xlib.XCloseDisplay(connection)


def lags(events, frame, panel, offset):
    """For each place the frame moved to, how long the panel took to stand
    beside it, in ms; None where the frame moved on before it did. offset is
    the docked panel's from the frame window's top-right corner: mutter's
    frame window holds invisible borders beyond the frame the user sees."""
    waiting, found = None, []
    for at, window, x, y, width in events:
        if window == frame:
            if waiting:
                found.append(None)
            waiting = (at, (x + width + offset[0], y + offset[1]))
        elif window == panel and waiting and (x, y) == waiting[1]:
            found.append(1000 * (at - waiting[0]))
            waiting = None
    return found


def measure(program, name, seconds, seed):
    xlib, xtst = load_x()
    with XSession(1920, 1080, window_manager=name) as session:
        process = session.start([program], "program")
        query = poll(lambda: [w for w in windows_of(session, process.pid) if w.is_mapped()], 10)[0]
        poll(lambda: query.raw_property("_NET_FRAME_EXTENTS"), 10)
        time.sleep(1)
        query.click_at(*TOGGLE_BUTTON_POINT)
        panel = poll(lambda: [w for w in windows_named(session, process.pid, PANEL_TITLE) if w.is_mapped()], 10)[0]
        time.sleep(0.5)
        query.session.run("xdotool", "windowmove", str(query.id), "300", "300", check=True)
        time.sleep(0.5)
        frame = query.frame_rect()
        top = query.frame_extents()[2]
        frame_window = query.top_level()
        outer, shown = frame_window.client_rect(), panel.top_level().client_rect()
        offset = (shown.left - outer.right, shown.top - outer.top)
        recorder = Recorder(xlib, session.env["DISPLAY"])
        recorder.start()
        drag(xlib, xtst, session.env["DISPLAY"], (frame.left + 100, frame.top + top // 2), seconds,
             random.Random(seed))
        time.sleep(0.2)
        recorder.stop()
        found = lags(recorder.events, frame_window.id, panel.top_level().id, offset)
        process.terminate()
    reached = sorted(lag for lag in found if lag is not None)
    if not reached:
        print(f"{name}: the panel never came beside the moved frame ({len(found)} moves)")
        return
    print(f"{name}: {len(found)} frame moves, panel beside {len(reached)} of them after "
          f"{reached[0]:.1f} / {statistics.median(reached):.1f} / {reached[int(0.95 * (len(reached) - 1))]:.1f}"
          f" / {reached[-1]:.1f} ms (min / median / 95th / max); trail at {SPEED} px/s "
          f"{SPEED * statistics.median(reached) / 1000:.1f} px median, {SPEED * reached[-1] / 1000:.1f} px at most")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--window-manager", action="append", choices=sorted(WINDOW_MANAGERS))
    parser.add_argument("--seconds", type=float, default=5)
    parser.add_argument("--seed", type=int, default=1)
    arguments = parser.parse_args()
    for name in arguments.window_manager or ["openbox"]:
        measure(arguments.program, name, arguments.seconds, arguments.seed)
    return 0


if __name__ == "__main__":
    sys.exit(main())
