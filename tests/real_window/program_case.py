"""The program started afresh for each test in the shared X session, with its
query window found, what the window manager made of it recorded, and the moves
a user makes with the mouse."""

import sys
import time
import unittest

from score_query.layout import TOGGLE_BUTTON_POINT
from score_query.root_events import RootEventRecorder
from score_query.texts import PANEL_TITLE
from score_query.x_session import poll, stop_process
from score_query.x_windows import windows_named, windows_of

WINDOW_TIMEOUT = 10
SETTLE_TIMEOUT = 2
# Beyond every window manager's drag threshold.
DRAG_START = 10


def run_checks(load, patterns, failure_logs):
    """Runs the tests load(loader) gives whose names hold one of patterns
    (every test without any) and returns the exit status; on a failure,
    prints failure_logs() too."""
    loader = unittest.TestLoader()
    if patterns:
        loader.testNamePatterns = [f"*{pattern}*" for pattern in patterns]
    result = unittest.TextTestRunner(verbosity=2).run(load(loader))
    if not result.wasSuccessful():
        print(failure_logs(), file=sys.stderr)
    return 0 if result.wasSuccessful() else 1


class Options:
    """What the command line gives every test."""
    program = None
    icon = None
    roster = None
    screenshot = None
    session = None


def describe(window):
    """xprop's and xwininfo's view of a window, for failure messages."""
    lines = [f"{window}:"]
    for name in ("_NET_WM_NAME", "_MOTIF_WM_HINTS", "_NET_FRAME_EXTENTS", "_NET_WM_STATE",
                 "_NET_WM_WINDOW_TYPE"):
        lines.append(f"  {name} = {window.raw_property(name)}")
    lines.append(f"  mapped = {window.is_mapped()}")
    if window.exists():
        lines.append(f"  client = {window.client_rect()}, frame = {window.frame_rect()}")
    return "\n".join(lines)


class ProgramCase(unittest.TestCase):
    def setUp(self):
        self.start_program(Options.session)
        self.wait_for_frame()

    def start_program(self, session, settings=None):
        """Starts the program in session, with settings added to its
        environment, and finds its query window."""
        self.session = session
        self.root_events = RootEventRecorder(self.session)
        self.addCleanup(stop_process, self.root_events.process)
        self.program = self.session.start([Options.program], "program", settings)
        self.addCleanup(stop_process, self.program)
        # At start-up the query window is the program's only mapped window;
        # found that way rather than by title, a wrong title shows in its own check.
        mapped = poll(lambda: [window for window in windows_of(self.session, self.program.pid)
                               if window.is_mapped()], WINDOW_TIMEOUT)
        self.assertIsNotNone(mapped, "the program mapped no window")
        self.assertEqual(len(mapped), 1, f"the program mapped more than one window at start-up: {mapped}")
        self.query_window = mapped[0]

    def wait_for_frame(self):
        # Later checks read the frame, so wait until the window manager has put one round it.
        if not poll(lambda: self.query_window.raw_property("_NET_FRAME_EXTENTS"), WINDOW_TIMEOUT):
            self.fail(f"the window manager put no frame round the query window\n{describe(self.query_window)}")

    def xdotool(self, *arguments):
        self.session.run("xdotool", *map(str, arguments), check=True)

    def wait_for_single_window(self, title):
        windows = poll(lambda: windows_named(self.session, self.program.pid, title), WINDOW_TIMEOUT)
        self.assertIsNotNone(windows, f'no window "{title}" of the program')
        self.assertEqual(len(windows), 1, f'more than one window "{title}"')
        return windows[0]

    def docking_error(self, panel):
        """What is wrong with the panel's place and size against the query
        window's frame, or None when it is docked."""
        frame = self.query_window.frame_rect()
        shown = panel.frame_rect()
        wrong = []
        if shown.left != frame.right:
            wrong.append(f"left {shown.left} is not the query window's right edge {frame.right}")
        if shown.top != frame.top:
            wrong.append(f"top {shown.top} is not the query window's top {frame.top}")
        if shown.height != frame.height:
            wrong.append(f"height {shown.height} is not the query window's outer height {frame.height}")
        if abs(shown.width - frame.width / 2) > 1:
            wrong.append(f"width {shown.width} is not half the query window's outer width {frame.width}")
        return "; ".join(wrong) or None

    def assert_docked(self, panel, timeout=SETTLE_TIMEOUT):
        poll(lambda: not self.docking_error(panel), timeout)
        error = self.docking_error(panel)
        self.assertIsNone(error, f"{error}\n{describe(self.query_window)}\n{describe(panel)}")

    def toggle_panel(self, panel, shown):
        """Clicks the button "软件使用说明" and waits for the panel to be shown or hidden."""
        self.query_window.click_at(*TOGGLE_BUTTON_POINT)
        self.assertTrue(poll(lambda: panel.is_mapped() == shown, WINDOW_TIMEOUT),
                        f"the click on the button did not {'show' if shown else 'hide'} the panel\n"
                        f"{describe(panel)}")

    def show_panel(self):
        panel = self.wait_for_single_window(PANEL_TITLE)
        self.toggle_panel(panel, True)
        return panel

    def frame_place(self):
        frame = self.query_window.frame_rect()
        return frame.left, frame.top

    def move_request(self, frame_left, frame_top):
        """The client asks the window manager to move it (a ConfigureRequest);
        with static gravity the position is the client area's."""
        left, _, top, _ = self.query_window.frame_extents()
        self.xdotool("windowmove", self.query_window.id, frame_left + left, frame_top + top)

    def grab_title_bar(self):
        """Presses the mouse button on the query window's title bar and starts
        a drag; returns where it was pressed, which the frame then keeps its
        offset to. The caller releases the button."""
        frame = self.query_window.frame_rect()
        grab_x, grab_y = frame.left + 100, frame.top + self.query_window.frame_extents()[2] // 2
        self.xdotool("mousemove", grab_x, grab_y, "mousedown", 1)
        # openbox starts the move on the first motion and follows only the next ones.
        self.xdotool("mousemove", grab_x - DRAG_START, grab_y)
        return grab_x, grab_y

    def title_bar_drag(self, frame_left, frame_top, steps=10):
        frame = self.query_window.frame_rect()
        grab_x, grab_y = self.grab_title_bar()
        try:
            for step in range(1, steps + 1):
                self.xdotool("mousemove", grab_x + (frame_left - frame.left) * step // steps,
                             grab_y + (frame_top - frame.top) * step // steps)
        finally:
            self.xdotool("mouseup", 1)

    def wait_until_moved_from(self, frame):
        """Waits for the query window's frame to leave frame's place and stop there."""
        def settled():
            first = self.query_window.frame_rect()
            time.sleep(0.05)
            return first != frame and first == self.query_window.frame_rect()

        poll(settled, SETTLE_TIMEOUT)
        return self.query_window.frame_rect()
