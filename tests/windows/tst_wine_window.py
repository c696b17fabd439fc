"""The Windows program under Wine, on a Wine desktop in a private X server,
driven with real clicks and key presses and seen through Windows' own eyes
(the window probe): caption, centring, faces, a hit, a miss, the docked panel
and both ways to the end.

Usage: tst_wine_window.py --wine-run PATH --prefix DIR --program EXE --probe EXE
       --roster CSV [--screenshots DIR] [unittest options]
with tools/pylib on PYTHONPATH. Exits 77 (skipped) when a tool is missing."""

import math
import os
import random
import subprocess
import sys
import tempfile
import time
import unittest

from PIL import Image

from score_query.layout import (CLIENT_SIZE, CONFIRM_BUTTON, EXIT_BUTTON, ID_BOX, NAME_BOX, SCORE_BOX, TICKET_BOX,
                                TOGGLE_BUTTON_POINT)
from score_query.roster import mismatched_pair, read_roster
from score_query.test_driver import run_main, run_unittest
from score_query.texts import APPLICATION_TITLE, MISS_MESSAGE, PANEL_TITLE, QUERY_WINDOW_TEXTS, WINDOW_TITLE
from score_query.x_session import poll, stop_process
from wine_desktop import WineDesktop, parse_arguments

# Every character the query window and its message box show.
PROGRAM_TEXTS = "".join(QUERY_WINDOW_TEXTS).replace(" ", "") + MISS_MESSAGE

EXIT_TIMEOUT = 10

arguments = None


# Window styles, as GetWindowLong(GWL_STYLE) reads them.
WS_CAPTION, WS_SYSMENU, WS_THICKFRAME = 0x00C00000, 0x00080000, 0x00040000
WS_MINIMIZEBOX, WS_MAXIMIZEBOX = 0x00020000, 0x00010000
WS_EX_TOOLWINDOW = 0x00000080
# Windows' display scales of laptops: 125 %, 150 % and 200 %, on a desktop
# that holds the window at 200 %.
SCALED_LOG_PIXELS = (120, 144, 192)
SCALED_DESKTOP_SIZE = (1920, 1080)
# The window menu below the caption: how far down it is read, the columns of
# its texts from the window's left edge, the shortest access-key underline,
# and the underline's colour on an enabled item (black) and on a greyed one
# (grey; the menu's separator and frame are a lighter grey).
MENU_HEIGHT = 200
MENU_TEXT = (14, 75)
UNDERLINE_LENGTH = 3
MENU_DELAY = 1.0
DARK = 64
GREYED = (100, 150)


def frame_slack(scale=1):
    """How far the centred window may miss the screen's centre: the rounding
    of one device-independent pixel, in which Qt places windows (1.5 screen
    pixels at 150 %)."""
    return math.ceil(scale)


def centring_error(window, screen, scale=1):
    rect = window["rect"]
    off_centre = (rect[0] - (screen[0] - (rect[2] - rect[0])) / 2, rect[1] - (screen[1] - (rect[3] - rect[1])) / 2)
    if max(map(abs, off_centre)) <= frame_slack(scale):
        return None
    return f"frame {rect_text(rect)} off centre by {off_centre} on {screen[0]}x{screen[1]}"


def docking_error(desktop):
    """Where the shown panel misses the query window's frame, in Windows' own
    device pixels: it must meet the frame's right edge, top and bottom exactly
    at every scale, and be half as wide to within half a pixel."""
    window = desktop.window(WINDOW_TITLE)
    panel = desktop.window(PANEL_TITLE)
    if window is None or panel is None:
        return f"not shown: query window {window}, panel {panel}"
    frame, shown = window["rect"], panel["rect"]
    wrong = []
    if shown[0] != frame[2] or shown[1] != frame[1]:
        wrong.append("the panel is not at the query window's top right corner")
    if shown[3] - shown[1] != frame[3] - frame[1]:
        wrong.append("the panel is not as tall as the query window")
    if abs((shown[2] - shown[0]) - (frame[2] - frame[0]) / 2) > 0.5:
        wrong.append("the panel is not half as wide as the query window")
    return f"{'; '.join(wrong)}: panel {rect_text(shown)}, query window {rect_text(frame)}" if wrong else None


def rect_text(rect):
    return f"{rect[2] - rect[0]}x{rect[3] - rect[1]}+{rect[0]}+{rect[1]}"


class WineWindowTest(unittest.TestCase):
    desktop = None

    @classmethod
    def setUpClass(cls):
        cls.desktop = cls.enterClassContext(
            WineDesktop(arguments.wine_run, arguments.prefix, arguments.probe))
        cls.roster = read_roster(arguments.roster)

    def setUp(self):
        self.program = self.desktop.start(arguments.program)
        self.addCleanup(stop_process, self.program)
        self.query_window = self.desktop.window(WINDOW_TITLE)
        self.assertIsNotNone(self.query_window, f"no window \"{WINDOW_TITLE}\": "
                                                f"{self.desktop.windows()}\n{self.desktop.session.all_logs()}")

    def at(self, point):
        """Desktop coordinates of a point of the query window's client area."""
        client = self.query_window["client"]
        return client[0] + point[0], client[1] + point[1]

    def click(self, point):
        self.desktop.click(*self.at(point))

    def enter(self, id_number, ticket_number):
        self.click(ID_BOX)
        self.desktop.type(id_number)
        self.click(TICKET_BOX)
        self.desktop.type(ticket_number)
        self.click(CONFIRM_BUTTON)

    def box_text(self, point):
        """A box's text as the user can copy it out. A marker typed at its end,
        and taken away again, tells an empty box from a copy that did not happen."""
        self.click(point)
        copied = self.desktop.copied_text("End", "asciitilde", "ctrl+a", "ctrl+c", "End", "BackSpace")
        self.assertIsNotNone(copied, "nothing was copied from the box")
        self.assertTrue(copied.endswith("~"), f"the marker is not at the end of {copied!r}")
        return copied[:-1]

    def assert_ends_with_status_0(self, how):
        try:
            status = self.program.wait(EXIT_TIMEOUT)
        except subprocess.TimeoutExpired:
            self.fail(f"the program still runs {EXIT_TIMEOUT} s after {how}: {self.desktop.windows()}")
        self.assertEqual(status, 0, f"status after {how}\n{self.desktop.session.log_text('program')}")
        self.assertIsNone(self.desktop.window(WINDOW_TITLE, timeout=0), "the query window remains")

    def close_by_the_close_box(self):
        box = self.desktop.probe("close-box", WINDOW_TITLE)
        self.assertIsNotNone(box, "the query window has no close box")
        self.desktop.click(box["x"], box["y"])
        self.assert_ends_with_status_0("a click on the close box")

    def screenshot(self, name):
        if arguments.screenshots:
            os.makedirs(arguments.screenshots, exist_ok=True)
            path = os.path.join(arguments.screenshots, name)
            self.desktop.screenshot(path)
            print(f"\nscreenshot: {path}", file=sys.stderr)

    def test_caption_centred_frame_and_faces(self):
        window = self.query_window
        self.assertEqual(window["title"], WINDOW_TITLE)
        client = window["client"]
        self.assertEqual((client[2] - client[0], client[3] - client[1]), CLIENT_SIZE)
        self.assertIsNone(centring_error(window, self.desktop.screen()))
        # Every character the program shows, in the faces it asks for by name.
        texts = PROGRAM_TEXTS + "".join(record["name"] for record in self.roster)
        for face in self.desktop.probe("faces", "".join(sorted(set(texts)))):
            with self.subTest(face=face["asked"]):
                self.assertTrue(face["family"], f"{face['asked']} is no font family of the prefix: {face}")
                self.assertEqual(face["missing"], 0, f"{face['asked']} lacks glyphs: {face}")
        self.screenshot("entry.png")
        self.close_by_the_close_box()

    def test_fixed_frame_with_caption_window_menu_and_close_box_only(self):
        style = self.desktop.probe("frame", WINDOW_TITLE)["style"]
        for name, bit, wanted in (("WS_CAPTION", WS_CAPTION, True), ("WS_SYSMENU", WS_SYSMENU, True),
                                  ("WS_THICKFRAME", WS_THICKFRAME, False), ("WS_MINIMIZEBOX", WS_MINIMIZEBOX, False),
                                  ("WS_MAXIMIZEBOX", WS_MAXIMIZEBOX, False)):
            with self.subTest(name):
                self.assertEqual(style & bit == bit, wanted, f"style {style:#010x}")
        with self.subTest("window menu"):
            lines = self.window_menu_lines()
            # Restore, Move, Size, Minimize, Maximize, Close, then Wine's own
            # About: of the window's items, Move and Close alone are enabled.
            self.assertEqual(lines[:6], [False, True, False, False, False, True],
                             f"window menu items, enabled or not: {lines}")
            self.desktop.keys("Escape")
        self.close_by_the_close_box()

    def window_menu_lines(self):
        """Opens the window menu by a click on the caption's icon and tells, for
        each of its items from the top, whether it is enabled. Another process
        cannot read a window's menu under Wine, so the screen is read: each
        item's access key is underlined by a line of one colour, black when the
        item is enabled and grey when it is not."""
        window = self.query_window
        rect, client = window["rect"], window["client"]
        border = client[0] - rect[0]
        self.desktop.click(rect[0] + border + 8, (rect[1] + client[1]) // 2)
        time.sleep(MENU_DELAY)
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "menu.png")
            self.desktop.screenshot(path)
            with Image.open(path) as screenshot:
                blue = screenshot.convert("RGB").getchannel("B").load()
        left, top = map(int, self.desktop.point(rect[0], client[1]))
        lines = []
        for y in range(top, top + MENU_HEIGHT):
            row = [blue[x, y] for x in range(left + MENU_TEXT[0], left + MENU_TEXT[1])]
            inked = [value for value in row if value != 255]
            if len(inked) >= UNDERLINE_LENGTH and len(set(inked)) == 1:
                if inked[0] <= DARK:
                    lines.append(True)
                elif GREYED[0] <= inked[0] <= GREYED[1]:
                    lines.append(False)
        return lines

    def test_hit_shows_name_and_score_and_exit_ends_the_program(self):
        record = random.choice(self.roster)
        self.enter(record["id_number"], record["ticket_number"])
        with self.subTest(record=record):
            self.assertTrue(poll(lambda: self.box_text(NAME_BOX) == record["name"], 3, interval=0.2),
                            f"the name box holds {self.box_text(NAME_BOX)!r}")
            self.assertEqual(self.box_text(SCORE_BOX), record["score_text"])
        self.screenshot("result.png")
        self.click(EXIT_BUTTON)
        self.assert_ends_with_status_0("退    出")

    def test_miss_shows_the_message_and_empties_both_boxes(self):
        pairs = {(record["id_number"], record["ticket_number"]) for record in self.roster}
        first, second = random.sample(self.roster, 2)
        miss = mismatched_pair(first, second)
        self.assertNotIn(miss, pairs)
        self.enter(*miss)
        box = self.desktop.window(APPLICATION_TITLE)
        self.assertIsNotNone(box, f"no message box \"{APPLICATION_TITLE}\": {self.desktop.windows()}")
        self.screenshot("miss.png")
        copied = self.desktop.copied_text("ctrl+c")
        self.assertIn(MISS_MESSAGE, copied or "", "the message box's text")
        self.desktop.keys("Return")
        self.assertTrue(poll(lambda: self.desktop.window(APPLICATION_TITLE, timeout=0) is None, 5, interval=0.2),
                        "the message box stays after OK")
        self.assertEqual(self.box_text(ID_BOX), "")
        self.assertEqual(self.box_text(TICKET_BOX), "")
        self.close_by_the_close_box()

    def test_panel_docks_and_follows_a_moved_window(self):
        self.click(TOGGLE_BUTTON_POINT)
        self.assertIsNotNone(self.desktop.window(PANEL_TITLE), "the button did not show the panel")
        assert_docked(self)
        self.screenshot("panel.png")
        drag_by_the_caption(self, self.desktop, (-150, -120))
        assert_docked(self)
        self.close_by_the_close_box()


def assert_docked(test, desktop=None):
    desktop = desktop or test.desktop
    poll(lambda: not docking_error(desktop), 3, interval=0.2)
    test.assertIsNone(docking_error(desktop))


def drag_by_the_caption(test, desktop, offset):
    start = desktop.window(WINDOW_TITLE)["rect"]
    caption = desktop.probe("close-box", WINDOW_TITLE)
    grab = (start[0] + 100, caption["y"])
    desktop.drag(grab, (grab[0] + offset[0], grab[1] + offset[1]))
    moved = poll(lambda: desktop.window(WINDOW_TITLE)["rect"][:2] == [start[0] + offset[0], start[1] + offset[1]],
                 3, interval=0.2)
    test.assertTrue(moved, f"the title-bar drag did not move the window from {rect_text(start)}: "
                           f"{desktop.window(WINDOW_TITLE)}")


class ScaledWineWindowTest(unittest.TestCase):
    """At the display scales of laptops, in one prefix: the window larger by
    the scale and centred, the panel docked flush, also after a move; and in
    Wine's windowed mode, the panel minimised and restored with its window."""

    @classmethod
    def setUpClass(cls):
        cls.desktop = cls.enterClassContext(WineDesktop(arguments.wine_run, arguments.prefix + "-scaled",
                                                        arguments.probe, desktop_size=SCALED_DESKTOP_SIZE))

    def start_program(self):
        program = self.desktop.start(arguments.program)
        self.addCleanup(stop_process, program)
        window = self.desktop.window(WINDOW_TITLE)
        self.assertIsNotNone(window, f"no window \"{WINDOW_TITLE}\"\n{self.desktop.session.all_logs()}")
        return program, window

    def show_panel(self, window, scale=1):
        client = window["client"]
        self.desktop.click(client[0] + round(TOGGLE_BUTTON_POINT[0] * scale),
                           client[1] + round(TOGGLE_BUTTON_POINT[1] * scale))
        assert_docked(self, self.desktop)

    def test_scaled_window_is_centred_and_docks_the_panel_flush(self):
        for log_pixels in SCALED_LOG_PIXELS:
            with self.subTest(log_pixels=log_pixels):
                scale = log_pixels / 96
                self.desktop.configure(log_pixels)
                program, window = self.start_program()
                client = window["client"]
                self.assertEqual((client[2] - client[0], client[3] - client[1]),
                                 tuple(math.floor(length * scale + 0.5) for length in CLIENT_SIZE))
                self.assertIsNone(centring_error(window, self.desktop.screen(), scale))
                self.show_panel(window, scale)
                # Moved by device pixels that are no whole number of logical ones.
                drag_by_the_caption(self, self.desktop, (-44, -31))
                assert_docked(self, self.desktop)
                stop_process(program)

    def test_panel_goes_and_comes_back_with_its_minimised_window(self):
        self.desktop.configure(windowed=True)
        _, window = self.start_program()
        self.show_panel(window)
        self.assertIsNotNone(self.desktop.probe("minimise", WINDOW_TITLE))
        gone = poll(lambda: self.desktop.window(PANEL_TITLE, timeout=0) is None, 3, interval=0.2)
        self.assertTrue(gone, f"the panel stays with its window minimised: {self.desktop.windows()}")
        self.assertIsNotNone(self.desktop.probe("restore", WINDOW_TITLE))
        assert_docked(self, self.desktop)
        # Owned, it stays above its window; a tool window has no taskbar button.
        panel = self.desktop.window(PANEL_TITLE)
        self.assertEqual(panel["owner"], WINDOW_TITLE, "the panel is not owned by the query window")
        self.assertTrue(panel["exstyle"] & WS_EX_TOOLWINDOW, "the panel would have a taskbar button")


def main():
    global arguments
    arguments, unittest_arguments = parse_arguments(
        ("--wine-run", "--prefix", "--program", "--probe", "--roster"), optional=("--screenshots",),
        tools=("import",))
    return run_unittest(unittest_arguments)


if __name__ == "__main__":
    run_main(main)
