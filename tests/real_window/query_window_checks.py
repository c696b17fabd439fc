"""The query window as the window manager sees it: what it asks for, where
it is put, and its close."""

import subprocess
import time

from PIL import Image

from program_case import SETTLE_TIMEOUT, WINDOW_TIMEOUT, Options, ProgramCase, describe
from score_query.layout import BLANK_POINT, CLIENT_SIZE
from score_query.texts import WINDOW_TITLE
from score_query.x_session import poll
from score_query.x_windows import (MWM_DECOR_MAXIMIZE, MWM_DECOR_MINIMIZE, MWM_FUNC_MAXIMIZE, MWM_FUNC_MINIMIZE,
                                   screen_rect, windows_of)

# Generous: under a loaded machine a sanitizer build takes a while to end.
EXIT_TIMEOUT = 10
# Long enough for the first ticks of the program's timer and anything they move.
AFTER_MAP_WATCH = 1


class QueryWindowTest(ProgramCase):
    def test_query_window_asks_for_its_frame_and_stands_centred(self):
        window = self.query_window
        with self.subTest("title, nothing appended"):
            self.assertEqual(window.text("_NET_WM_NAME"), WINDOW_TITLE)
            self.assertEqual(window.text("WM_NAME"), WINDOW_TITLE)
        with self.subTest("no minimise and no maximise asked for"):
            hints = window.motif_hints()
            self.assertIsNotNone(hints, "no _MOTIF_WM_HINTS")
            self.assertIsNotNone(hints.functions, f"_MOTIF_WM_HINTS leave the functions open: {hints}")
            self.assertIsNotNone(hints.decorations, f"_MOTIF_WM_HINTS leave the decorations open: {hints}")
            self.assertFalse(hints.functions & (MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE), hints)
            self.assertFalse(hints.decorations & (MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE), hints)
        with self.subTest("fixed client size"):
            self.assertEqual(window.size_hint("minimum"), CLIENT_SIZE)
            self.assertEqual(window.size_hint("maximum"), CLIENT_SIZE)
            self.assertEqual(window.client_rect().width, CLIENT_SIZE[0])
            self.assertEqual(window.client_rect().height, CLIENT_SIZE[1])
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
            with Image.open(Options.icon) as icon:
                width, height = icon.size
                expected = [alpha << 24 | red << 16 | green << 8 | blue
                            for red, green, blue, alpha in icon.convert("RGBA").getdata()]

            def visible(pixels):
                return [pixel if pixel >> 24 else 0 for pixel in pixels]

            icons = window.icons()
            self.assertTrue(icons, "no _NET_WM_ICON")
            self.assertTrue(any((w, h, visible(pixels)) == (width, height, visible(expected))
                                for w, h, pixels in icons),
                            f"_NET_WM_ICON holds {[(w, h) for w, h, _ in icons]}, none of them {Options.icon}")

    def test_frame_stays_where_it_was_first_mapped(self):
        frame = self.query_window.top_level()
        # A move after the map can only be seen not coming for a while.
        time.sleep(AFTER_MAP_WATCH)
        mapped_at, moves = self.root_events.moves_after_map(frame.id)
        recorded = "\n".join(map(str, self.root_events.events_of(frame.id)))
        self.assertIsNotNone(mapped_at, f"no MapNotify of the frame {frame} recorded:\n{recorded}")
        self.assertEqual(moves, [], f"the frame {frame} was shown at {mapped_at}, then moved:\n{recorded}")

    def test_closing_through_the_window_manager_ends_the_program(self):
        panel = self.show_panel()
        self.query_window.click_at(*BLANK_POINT)

        def active():
            return self.session.run("xprop", "-root", "-notype", "_NET_ACTIVE_WINDOW")

        self.assertTrue(poll(lambda: f"{self.query_window.id:#x}" in active(), WINDOW_TIMEOUT),
                        f"the query window did not become active: {active()}")
        # A real key press, so that the window manager's Alt+F4 binding sends
        # WM_DELETE_WINDOW. On a heavily loaded machine openbox has been seen to
        # drop the binding now and then; a user would press it again, and so
        # does the test, once: a program that ignores close requests still fails.
        status = None
        for _ in range(2):
            self.xdotool("key", "alt+F4")
            try:
                status = self.program.wait(EXIT_TIMEOUT)
                break
            except subprocess.TimeoutExpired:
                continue
        if status is None:
            self.fail(f"the program still runs {EXIT_TIMEOUT} s after each of two close requests\n"
                      f"{describe(self.query_window)}\n{describe(panel)}")
        self.assertEqual(status, 0, self.session.log_text("program"))
        gone = poll(lambda: not windows_of(self.session, self.program.pid), WINDOW_TIMEOUT)
        self.assertTrue(gone, f"windows of the program remain: {windows_of(self.session, self.program.pid)}")
        self.assertFalse(self.query_window.exists() or panel.exists(), "a window of the program remains")
