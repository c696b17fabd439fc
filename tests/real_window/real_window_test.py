"""The program's two windows in a real X server under a real window manager:
what the window manager is asked for, where the windows stand, and what real
clicks, moves and the window manager's close do.

Usage: real_window_test.py --program PATH --icon PNG [--screenshot PATH] [unittest options]
with tests/support on PYTHONPATH. Exits 77 (skipped) when the X tools are not installed."""

import argparse
import subprocess
import sys
import time
import unittest

from png_pixels import read_argb
from x_session import XSession, missing_tools, poll, stop_process
from x_windows import (MWM_DECOR_MAXIMIZE, MWM_DECOR_MINIMIZE, MWM_FUNC_MAXIMIZE, MWM_FUNC_MINIMIZE,
                       screen_rect, windows_named, windows_of)

QUERY_WINDOW_TITLE = "2019年雁原事业单位公开招聘工作人员笔试成绩查询软件"
PANEL_TITLE = "软件使用说明"
QUERY_CLIENT_SIZE = (606, 335)
# Inside the button "软件使用说明" at the query window's right edge.
TOGGLE_BUTTON_POINT = (594, 150)
# A spot of the query window's client area with no control on it.
BLANK_POINT = (40, 300)

WINDOW_TIMEOUT = 10
SETTLE_TIMEOUT = 2
EXIT_TIMEOUT = 5

arguments = None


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


class RealWindowTest(unittest.TestCase):
    session = None

    @classmethod
    def setUpClass(cls):
        cls.session = cls.enterClassContext(XSession(1280, 1024))

    def setUp(self):
        self.program = self.session.start([arguments.program], "program")
        self.addCleanup(stop_process, self.program)
        # At start-up the query window is the program's only mapped window;
        # found that way rather than by title, a wrong title shows in its own check.
        mapped = poll(lambda: [window for window in windows_of(self.session, self.program.pid)
                               if window.is_mapped()], WINDOW_TIMEOUT)
        self.assertIsNotNone(mapped, "the program mapped no window")
        self.assertEqual(len(mapped), 1, f"the program mapped more than one window at start-up: {mapped}")
        self.query_window = mapped[0]
        # Later checks read the frame, so wait until the window manager has put one round it.
        if not poll(lambda: self.query_window.raw_property("_NET_FRAME_EXTENTS"), WINDOW_TIMEOUT):
            self.fail(f"the window manager put no frame round the query window\n{describe(self.query_window)}")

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

    def show_panel(self):
        panel = self.wait_for_single_window(PANEL_TITLE)
        self.query_window.click_at(*TOGGLE_BUTTON_POINT)
        self.assertTrue(poll(panel.is_mapped, WINDOW_TIMEOUT),
                        f"the first click on the button did not show the panel\n{describe(panel)}")
        return panel

    def test_query_window_asks_for_its_frame_and_stands_centred(self):
        window = self.query_window
        with self.subTest("title, nothing appended"):
            self.assertEqual(window.text("_NET_WM_NAME"), QUERY_WINDOW_TITLE)
            self.assertEqual(window.text("WM_NAME"), QUERY_WINDOW_TITLE)
        with self.subTest("no minimise and no maximise asked for"):
            hints = window.motif_hints()
            self.assertIsNotNone(hints, "no _MOTIF_WM_HINTS")
            self.assertIsNotNone(hints.functions, f"_MOTIF_WM_HINTS leave the functions open: {hints}")
            self.assertIsNotNone(hints.decorations, f"_MOTIF_WM_HINTS leave the decorations open: {hints}")
            self.assertFalse(hints.functions & (MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE), hints)
            self.assertFalse(hints.decorations & (MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE), hints)
        with self.subTest("fixed client size"):
            self.assertEqual(window.size_hint("minimum"), QUERY_CLIENT_SIZE)
            self.assertEqual(window.size_hint("maximum"), QUERY_CLIENT_SIZE)
            self.assertEqual(window.client_rect().width, QUERY_CLIENT_SIZE[0])
            self.assertEqual(window.client_rect().height, QUERY_CLIENT_SIZE[1])
        with self.subTest("frame centred on the screen"):
            screen = screen_rect(self.session)

            def off_centre():
                frame = window.frame_rect()
                return (frame.left - (screen.width - frame.width) / 2,
                        frame.top - (screen.height - frame.height) / 2)

            poll(lambda: max(map(abs, off_centre())) <= 1, SETTLE_TIMEOUT)
            self.assertLessEqual(max(map(abs, off_centre())), 1,
                                 f"frame off centre by {off_centre()} px on a {screen} screen\n{describe(window)}")
        with self.subTest("the program's icon"):
            # Qt puts an icon of its own on a window that sets none.
            width, height, expected = read_argb(arguments.icon)

            def visible(pixels):
                return [pixel if pixel >> 24 else 0 for pixel in pixels]

            icons = window.icons()
            self.assertTrue(icons, "no _NET_WM_ICON")
            self.assertTrue(any((w, h, visible(pixels)) == (width, height, visible(expected))
                                for w, h, pixels in icons),
                            f"_NET_WM_ICON holds {[(w, h) for w, h, _ in icons]}, none of them {arguments.icon}")

    def test_panel_starts_hidden_and_the_button_toggles_it(self):
        panel = self.wait_for_single_window(PANEL_TITLE)
        # A hidden window can only be seen staying hidden for a while.
        time.sleep(1)
        self.assertFalse(panel.is_mapped(), "the panel shows before any click")

        panel = self.show_panel()
        with self.subTest("no frame"):
            self.assertEqual(panel.frame_extents(), (0, 0, 0, 0))
            hints = panel.motif_hints()
            self.assertEqual(hints and hints.decorations, 0, f"the panel asks for decorations: {hints}")
        with self.subTest("no taskbar button"):
            self.assertIn("_NET_WM_STATE_SKIP_TASKBAR", panel.atoms("_NET_WM_STATE") or [])
        with self.subTest("utility window"):
            self.assertEqual((panel.atoms("_NET_WM_WINDOW_TYPE") or [None])[0], "_NET_WM_WINDOW_TYPE_UTILITY")
        with self.subTest("docked"):
            self.assert_docked(panel)
        if arguments.screenshot:
            self.session.run("import", "-window", "root", arguments.screenshot, check=True)
            print(f"\nscreenshot with the panel shown: {arguments.screenshot}", file=sys.stderr)

        self.query_window.click_at(*TOGGLE_BUTTON_POINT)
        self.assertTrue(poll(lambda: not panel.is_mapped(), WINDOW_TIMEOUT),
                        f"the second click did not hide the panel\n{describe(panel)}")

    def test_shown_panel_follows_the_moved_window(self):
        panel = self.show_panel()
        self.assert_docked(panel)

        def move_request(frame_left, frame_top):
            # The client asks the window manager to move it (a ConfigureRequest);
            # with static gravity the position is the client area's.
            left, _, top, _ = self.query_window.frame_extents()
            self.session.run("xdotool", "windowmove", str(self.query_window.id), str(frame_left + left),
                             str(frame_top + top), check=True)

        def title_bar_drag(frame_left, frame_top):
            frame = self.query_window.frame_rect()
            grab_x, grab_y = frame.left + 100, frame.top + self.query_window.frame_extents()[2] // 2
            self.session.run("xdotool", "mousemove", str(grab_x), str(grab_y), "mousedown", "1",
                             check=True)
            steps = 10
            for step in range(1, steps + 1):
                self.session.run("xdotool", "mousemove",
                                 str(grab_x + (frame_left - frame.left) * step // steps),
                                 str(grab_y + (frame_top - frame.top) * step // steps), check=True)
            self.session.run("xdotool", "mouseup", "1", check=True)

        # Drags go left and up only: openbox holds a dragged edge back where it
        # would cross another window's edge, and the panel's edge is in the way.
        for how, move, target in (("move request", move_request, (620, 560)),
                                  ("title-bar drag", title_bar_drag, (100, 80)),
                                  ("second move request", move_request, (40, 300))):
            with self.subTest(how, target=target):
                move(*target)

                def moved():
                    frame = self.query_window.frame_rect()
                    return (frame.left, frame.top) == target

                poll(moved, SETTLE_TIMEOUT)
                self.assertTrue(moved(), f"the query window is not where it was moved\n"
                                         f"{describe(self.query_window)}")
                self.assert_docked(panel)
                # The program itself must not move the window back.
                self.assertTrue(moved(), f"the query window left the place it was moved to\n"
                                         f"{describe(self.query_window)}")

    def test_closing_through_the_window_manager_ends_the_program(self):
        panel = self.show_panel()
        self.query_window.click_at(*BLANK_POINT)

        def active():
            return self.session.run("xprop", "-root", "-notype", "_NET_ACTIVE_WINDOW")

        self.assertTrue(poll(lambda: f"{self.query_window.id:#x}" in active(), WINDOW_TIMEOUT),
                        f"the query window did not become active: {active()}")
        # A real key press, so that the window manager's Alt+F4 binding sends WM_DELETE_WINDOW.
        self.session.run("xdotool", "key", "alt+F4", check=True)
        try:
            status = self.program.wait(EXIT_TIMEOUT)
        except subprocess.TimeoutExpired:
            self.fail(f"the program still runs {EXIT_TIMEOUT} s after the close request\n"
                      f"{describe(self.query_window)}\n{describe(panel)}")
        self.assertEqual(status, 0, self.session.log_text("program"))
        gone = poll(lambda: not windows_of(self.session, self.program.pid), WINDOW_TIMEOUT)
        self.assertTrue(gone, f"windows of the program remain: {windows_of(self.session, self.program.pid)}")
        self.assertFalse(self.query_window.exists() or panel.exists(), "a window of the program remains")


def main():
    global arguments
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--program", required=True)
    parser.add_argument("--icon", required=True)
    parser.add_argument("--screenshot")
    arguments, unittest_arguments = parser.parse_known_args()
    missing = missing_tools("xwininfo", "xdotool", "import")
    if missing:
        print(f"skipped: {', '.join(missing)} not installed", file=sys.stderr)
        sys.exit(77)
    unittest.main(argv=[sys.argv[0], *unittest_arguments], verbosity=2)


if __name__ == "__main__":
    main()
