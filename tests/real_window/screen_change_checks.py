"""The monitors changing under the program in Xorg's dummy driver, under each
window manager that moves windows its own way on such a change: a monitor
turned off with the query window on it, and the screen shrunk. The query
window ends wholly on a remaining monitor, and the panel, where it shows,
docked and never over the query window's controls."""

from program_case import SETTLE_TIMEOUT, WINDOW_TIMEOUT, Options, ProgramCase, describe
from score_query import xorg_dummy
from score_query.x_session import poll
from score_query.x_windows import Rect

WINDOW_MANAGERS = ("openbox", "xfwm4", "mutter")
FULL_SCREEN = xorg_dummy.Output(1920, 1080, primary=True)
LEFT = xorg_dummy.Output(1280, 800, primary=True)
RIGHT = xorg_dummy.Output(1280, 800, left=1280)
SHRUNK = (xorg_dummy.Output(1024, 768, primary=True), xorg_dummy.Output(800, 600, primary=True),
          xorg_dummy.Output(640, 480, primary=True))


def output_rect(output):
    return Rect(output.left, output.top, output.width, output.height)


class ScreenChangeTest(ProgramCase):
    def setUp(self):
        """The program starts in each window manager's turn."""

    def start_under(self, name, outputs):
        if Options.session.window_manager != name:
            Options.session.start_window_manager(name, replace=True)
        xorg_dummy.set_outputs(Options.session, outputs)
        self.addCleanup(xorg_dummy.set_outputs, Options.session, [FULL_SCREEN])
        self.start_program(Options.session)
        self.wait_for_frame()
        self.panel = self.show_panel()
        self.assert_docked(self.panel)

    def place(self, frame_left, frame_top):
        self.move_request(frame_left, frame_top)
        placed = poll(lambda: self.query_window.frame_rect().left == frame_left, SETTLE_TIMEOUT)
        self.assertTrue(placed, f"the query window did not move to {frame_left}\n{describe(self.query_window)}")
        return self.query_window.frame_rect()

    def panel_error(self):
        """What is wrong with the shown panel, or None: it is docked, and it
        never lies over the query window."""
        if not self.panel.is_mapped():
            return None
        if self.panel.frame_rect().overlaps(self.query_window.frame_rect()):
            return f"the panel {self.panel.frame_rect()} lies over the query window {self.query_window.frame_rect()}"
        return self.docking_error(self.panel)

    def assert_on(self, screen, when):
        on_screen = poll(lambda: screen.contains(self.query_window.frame_rect()) and not self.panel_error(),
                         WINDOW_TIMEOUT)
        self.assertTrue(on_screen, f"{when}: the query window is not wholly on {screen}, or {self.panel_error()}"
                                   f"\n{describe(self.query_window)}\n{describe(self.panel)}")

    def test_window_on_a_monitor_turned_off_comes_onto_the_one_left(self):
        for name in WINDOW_MANAGERS:
            with self.subTest(window_manager=name):
                self.start_under(name, [LEFT, RIGHT])
                # Wholly on the right monitor, with the panel beside it there.
                self.place(RIGHT.left + 220, 180)
                xorg_dummy.set_outputs(Options.session, [LEFT])
                self.assert_on(output_rect(LEFT), f"under {name}, the right monitor turned off")
                self.doCleanups()

    def test_window_left_on_the_remaining_monitor_stays_where_it_is(self):
        self.start_under("openbox", [LEFT, RIGHT])
        frame = self.place(100, 150)
        xorg_dummy.set_outputs(Options.session, [LEFT])
        self.assert_on(output_rect(LEFT), "the right monitor turned off")
        self.assertEqual(self.query_window.frame_rect(), frame, "the query window moved")

    def test_shrunk_screen_keeps_the_window_on_it_and_the_panel_off_its_controls(self):
        for name in WINDOW_MANAGERS:
            for output in SHRUNK:
                with self.subTest(window_manager=name, screen=f"{output.width}x{output.height}"):
                    self.start_under(name, [FULL_SCREEN])
                    self.place(700, 120)
                    xorg_dummy.set_outputs(Options.session, [output])
                    self.assert_on(output_rect(output), f"under {name}, the screen shrunk")
                    self.doCleanups()
