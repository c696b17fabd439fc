"""The program while the desktop changes under it, in Xorg with the dummy
driver, whose RandR outputs behave as real monitors do: the window manager
replaced, killed and started again, the screen shrunk and grown back, two
monitors with the primary on the right, and the panel's text under a dark style.

Usage: tst_changing_desktop.py --program PATH [-k PATTERN]...
with tools/pylib on PYTHONPATH. Exits 77 (skipped) when Xorg's dummy driver,
xrandr, the X tools or a window manager are not installed."""

import argparse
import signal
import sys
import unittest

import screen_change_checks

from program_case import SETTLE_TIMEOUT, WINDOW_TIMEOUT, Options, ProgramCase, describe, run_checks
from score_query import xorg_dummy
from score_query.layout import TOGGLE_BUTTON_POINT
from score_query.screen_pixels import Screenshot
from score_query.test_driver import Skipped, parse_options, run_main
from score_query.texts import PANEL_TITLE
from score_query.x_session import MissingPiece, XSession, missing_tools, poll
from score_query.x_windows import Rect

SCREEN = xorg_dummy.Output(1920, 1080, primary=True)
SMALL_SCREEN = xorg_dummy.Output(1024, 768, primary=True)
# Where the user has put the query window: not where it was centred, and with
# room for the panel on the small screen only in part.
USER_PLACE = (700, 120)
# The query window's label "身份证号：" and the panel's usage text, in client pixels.
ID_LABEL_AREA = Rect(104, 88, 121, 33)
USAGE_TEXT_AREA = Rect(24, 32, 265, 305)


def luminance(colour):
    def linear(channel):
        channel /= 255
        return channel / 12.92 if channel <= 0.03928 else ((channel + 0.055) / 1.055) ** 2.4

    red, green, blue = map(linear, colour)
    return 0.2126 * red + 0.7152 * green + 0.0722 * blue


def text_colour(screenshot, area):
    """The colour of the text in area: the one farthest in luminance from the
    area's most common colour, its background."""
    pixels = screenshot.area(area)
    colours = [tuple(pixels[i:i + 3]) for i in range(0, len(pixels), 3)]
    background = max(set(colours), key=colours.count)
    return max(set(colours), key=lambda colour: abs(luminance(colour) - luminance(background)))


def inside(client, area):
    return Rect(client.left + area.left, client.top + area.top, area.width, area.height)


class ChangingDesktopTest(ProgramCase):
    def setUp(self):
        # Each test starts under openbox, which the last one may have left running.
        if Options.session.window_manager != "openbox":
            Options.session.start_window_manager("openbox", replace=True)
        super().setUp()
        self.panel = self.show_panel()

    def take_over(self, name, replace=True):
        """Puts name in charge of the session, in place of the one running,
        and waits until it has framed the query window."""
        self.window_manager = Options.session.start_window_manager(name, replace=replace)
        self.assertTrue(poll(lambda: self.query_window.top_level().id != self.query_window.id, WINDOW_TIMEOUT),
                        f"{name} put no frame round the query window")

    def move_to_the_users_place(self):
        self.move_request(*USER_PLACE)
        self.assertTrue(poll(lambda: self.frame_place() == USER_PLACE, SETTLE_TIMEOUT),
                        f"the query window did not move to {USER_PLACE}\n{describe(self.query_window)}")
        self.assert_docked(self.panel)
        return self.query_window.client_rect()

    def test_replaced_window_manager_keeps_the_window_in_place_and_the_panel_docked(self):
        client = self.move_to_the_users_place()
        for name in ("xfwm4", "openbox", "xfwm4"):
            with self.subTest(window_manager=name):
                self.take_over(name)
                self.assert_docked(self.panel)
                self.assertEqual(self.query_window.client_rect(), client,
                                 f"the query window moved as {name} took over")

    def test_panel_follows_the_window_to_another_workspace_after_mutter_was_replaced(self):
        # mutter sets the outputs to modes of its own choosing.
        self.addCleanup(xorg_dummy.set_outputs, Options.session, [SCREEN])
        self.take_over("mutter")
        self.take_over("openbox")
        self.assert_docked(self.panel)
        Options.session.run("wmctrl", "-n", "2", check=True)
        self.addCleanup(Options.session.run, "wmctrl", "-s", "0")
        Options.session.run("wmctrl", "-i", "-r", f"{self.query_window.id:#x}", "-t", "1", check=True)
        Options.session.run("wmctrl", "-s", "1", check=True)
        self.assertTrue(poll(self.panel.is_mapped, WINDOW_TIMEOUT),
                        f"the panel stayed on the first workspace\n{describe(self.panel)}")
        self.assert_docked(self.panel)

    def test_window_manager_gone_leaves_the_panel_docked_to_the_bare_window(self):
        self.move_to_the_users_place()
        # xfwm4 leaves its frame extents behind even when it is asked to end.
        for name, ending in (("openbox", signal.SIGKILL), ("xfwm4", signal.SIGTERM)):
            with self.subTest(window_manager=name, ending=ending.name):
                self.take_over(name)
                self.assert_docked(self.panel)
                self.window_manager.send_signal(ending)
                self.window_manager.wait(WINDOW_TIMEOUT)
                self.assertTrue(poll(lambda: self.query_window.top_level().id == self.query_window.id,
                                     WINDOW_TIMEOUT), "the query window kept a frame")
                self.assert_docked(self.panel)
                self.take_over("openbox", replace=False)
                self.assert_docked(self.panel)

    def test_panel_docks_again_once_the_screen_has_grown_back(self):
        for name in ("openbox", "xfwm4"):
            with self.subTest(window_manager=name):
                if Options.session.window_manager != name:
                    self.take_over(name)
                    self.assert_docked(self.panel)
                self.move_to_the_users_place()
                xorg_dummy.set_outputs(Options.session, [SMALL_SCREEN])
                self.addCleanup(xorg_dummy.set_outputs, Options.session, [SCREEN])
                # The window manager pulls both windows onto the small screen.
                poll(lambda: self.panel.frame_rect().right <= SMALL_SCREEN.width, SETTLE_TIMEOUT)
                xorg_dummy.set_outputs(Options.session, [SCREEN])
                self.assert_docked(self.panel)


class TwoMonitorsTest(ProgramCase):
    """A wide monitor on the left and the primary one on its right."""
    LEFT = xorg_dummy.Output(1920, 1080)
    PRIMARY = xorg_dummy.Output(1280, 1024, left=1920, primary=True)

    def setUp(self):
        """The program starts in each test, once the monitors are set."""

    def check_centred_under(self, name):
        if Options.session.window_manager != name:
            Options.session.start_window_manager(name, replace=True)
        xorg_dummy.set_outputs(Options.session, [self.LEFT, self.PRIMARY])
        self.addCleanup(xorg_dummy.set_outputs, Options.session, [SCREEN])
        # The program starts once the window manager has taken in the monitors.
        desktop = f"{self.PRIMARY.left + self.PRIMARY.width}, {max(self.LEFT.height, self.PRIMARY.height)}"
        self.assertTrue(poll(lambda: desktop in Options.session.run("xprop", "-root", "_NET_DESKTOP_GEOMETRY"),
                             WINDOW_TIMEOUT), f"{name} did not take in the two monitors")
        self.start_program(Options.session)
        self.wait_for_frame()
        frame = self.query_window.frame_rect()
        # Twice the centres, so that an odd frame size is one step off at most.
        centre = (2 * frame.left + frame.width, 2 * frame.top + frame.height)
        wanted = (2 * self.PRIMARY.left + self.PRIMARY.width, 2 * self.PRIMARY.top + self.PRIMARY.height)
        self.assertLessEqual(max(abs(got - want) for got, want in zip(centre, wanted)), 2,
                             f"under {name} the frame {frame} is not centred on the primary monitor "
                             f"{self.PRIMARY}\n{describe(self.query_window)}")
        self.assert_docked(self.show_panel())

    def test_openbox_window_starts_centred_on_the_primary_monitor(self):
        self.check_centred_under("openbox")

    def test_compositing_metacity_window_starts_centred_on_the_primary_monitor(self):
        self.check_centred_under("metacity")


class ScaledTest(ProgramCase):
    """Scaled, the panel stands against the frame's own pixels, which the
    logical pixels a frame is read in can be one off."""

    def setUp(self):
        """The program starts in each scale's turn."""

    def test_scaled_panel_docks_to_the_frames_pixels(self):
        if Options.session.window_manager != "openbox":
            Options.session.start_window_manager("openbox", replace=True)
        for scale in (1.5, 2):
            with self.subTest(scale=scale):
                self.start_program(Options.session, {"QT_SCALE_FACTOR": str(scale)})
                self.wait_for_frame()
                panel = self.wait_for_single_window(PANEL_TITLE)
                # A click while the window still moves to its first place would miss the button.
                self.wait_until_moved_from(None)
                self.query_window.click_at(*(round(scale * point) for point in TOGGLE_BUTTON_POINT))
                self.assertTrue(poll(panel.is_mapped, WINDOW_TIMEOUT), "the click did not show the panel")
                # Places whose logical pixels fall between the server's at both scales.
                for place in ((101, 77), (333, 211), (57, 403)):
                    self.move_request(*place)
                    self.assertTrue(poll(lambda: self.frame_place() == place, SETTLE_TIMEOUT),
                                    f"the query window did not move to {place}")

                    def misplaced():
                        frame, shown = self.query_window.frame_rect(), panel.frame_rect()
                        return None if (shown.left, shown.top) == (frame.right, frame.top) else (frame, shown)

                    poll(lambda: not misplaced(), SETTLE_TIMEOUT)
                    self.assertIsNone(misplaced(), f"at {place} the panel is not against the frame")
                self.doCleanups()


class DarkStyleTest(ProgramCase):
    def setUp(self):
        if Options.session.window_manager != "openbox":
            Options.session.start_window_manager("openbox", replace=True)
        self.start_program(Options.session, {"QT_STYLE_OVERRIDE": "Adwaita-Dark"})
        self.wait_for_frame()
        self.panel = self.show_panel()

    def test_panel_text_is_drawn_in_the_query_windows_text_colour(self):
        self.assert_docked(self.panel)

        def colours():
            screenshot = Screenshot(self.session)
            return (text_colour(screenshot, inside(self.panel.client_rect(), USAGE_TEXT_AREA)),
                    text_colour(screenshot, inside(self.query_window.client_rect(), ID_LABEL_AREA)))

        poll(lambda: len(set(colours())) == 1, SETTLE_TIMEOUT)
        panel_text, label_text = colours()
        self.assertLess(luminance((0x35, 0x35, 0x35)), luminance(label_text),
                        f"not a dark style: the query window's text is #{bytes(label_text).hex()}")
        self.assertEqual(panel_text, label_text, f"the panel's text is #{bytes(panel_text).hex()}, "
                                                 f"the query window's #{bytes(label_text).hex()}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("-k", dest="patterns", action="append", help="run only the tests whose names hold this")
    arguments, _ = parse_options(required=("--program",), parser=parser)
    missing = missing_tools("xwininfo", "xdotool", "import", "xfwm4")
    arguments = parser.parse_args()
    missing = missing_tools("xwininfo", "xdotool", "import", "wmctrl", "xfwm4", "mutter")
    if missing or xorg_dummy.missing():
        raise Skipped(xorg_dummy.missing() or f"{', '.join(missing)} not installed")
    Options.program = arguments.program
    try:
        with XSession(SCREEN.width, SCREEN.height, window_manager=None,
                      server=xorg_dummy.server_command) as session:
            xorg_dummy.set_outputs(session, [SCREEN])
            Options.session = session
            return run_checks(lambda loader: unittest.TestSuite(
                loader.loadTestsFromModule(module) for module in (sys.modules[__name__], screen_change_checks)),
                arguments.patterns, lambda: session.all_logs(leave_out=("root-events",)))
    except MissingPiece as missing_piece:
        raise Skipped(str(missing_piece)) from missing_piece


if __name__ == "__main__":
    run_main(main)
