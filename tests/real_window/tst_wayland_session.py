"""The program in a Wayland session (mutter's, nested in Xvfb) where DISPLAY
is set too: left to choose its platform, it runs on Xwayland, stands centred
and its panel docks and follows a move, seen in X and in the screen's pixels;
told by the user to use Wayland, it runs as a Wayland client.

Usage: tst_wayland_session.py --program PATH [-k PATTERN]...
with tools/pylib on PYTHONPATH. Exits 77 (skipped) when a piece of the session
is not installed."""

import argparse
import sys
import time

from program_case import SETTLE_TIMEOUT, WINDOW_TIMEOUT, Options, ProgramCase, describe, run_checks
from score_query.screen_pixels import Screenshot
from score_query.test_driver import Skipped, parse_options, run_main
from score_query.texts import PANEL_TITLE
from score_query.wayland_session import COMPOSITOR_TOOLS, NestedWaylandSession
from score_query.x_session import missing_tools, poll, stop_process
from score_query.x_windows import Rect, screen_rect, stacking_order, windows_of

OUTPUT_SIZE = (1280, 800)
# The user's choice of Wayland must keep the program running this long.
RUNNING_WATCH = 3
PANEL_INSET = 20
# Longer than mutter's map animation.
STEADY_FOR = 0.5


class WaylandSessionTest(ProgramCase):
    def setUp(self):
        self.wayland = Options.session
        self.host = self.wayland.host

    def output_rect(self):
        """Where the host's screen shows the compositor's output: its window."""
        shown = [Rect(*rect) for rect in (self.host_window_rect(window_id)
                                          for window_id in stacking_order(self.host, shown_only=True)) if rect]
        return max(shown, key=lambda rect: rect.width * rect.height)

    def host_window_rect(self, window_id):
        output = self.host.run("xwininfo", "-id", str(window_id))
        values = [int(value) for value in (self.field(output, name) for name in
                  ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")) if value is not None]
        return values if len(values) == 4 else None

    @staticmethod
    def field(output, name):
        for line in output.splitlines():
            if line.strip().startswith(name + ":"):
                return line.split(":", 1)[1].strip()
        return None

    def on_host(self, rect):
        """rect, in the output's coordinates, on the host's screen, inset from its edges."""
        output = self.output_rect()
        return Rect(output.left + rect.left + PANEL_INSET, output.top + rect.top + PANEL_INSET,
                    rect.width - 2 * PANEL_INSET, rect.height - 2 * PANEL_INSET)

    def test_left_to_choose_it_runs_on_xwayland_centred_and_the_panel_docks(self):
        self.start_program(self.wayland.xwayland)
        self.wait_for_frame()
        with self.subTest("an X window on Xwayland"):
            self.assertEqual(self.session.env["DISPLAY"], self.wayland.env["DISPLAY"])
            self.assertNotIn("QT_QPA_PLATFORM", self.session.env)
        with self.subTest("frame centred on the output"):
            screen = screen_rect(self.session)
            self.assertEqual((screen.width, screen.height), OUTPUT_SIZE)

            def off_centre():
                frame = self.query_window.frame_rect()
                return (frame.left - (screen.width - frame.width) / 2, frame.top - (screen.height - frame.height) / 2)

            poll(lambda: max(map(abs, off_centre())) <= 1, SETTLE_TIMEOUT)
            self.assertLessEqual(max(map(abs, off_centre())), 1, f"frame off centre by {off_centre()} px\n"
                                                                 f"{describe(self.query_window)}")
        panel = self.wait_for_single_window(PANEL_TITLE)
        hidden = Screenshot(self.host).area(self.on_host(panel.frame_rect()))
        self.toggle_panel(panel, True)
        with self.subTest("docked when shown"):
            self.assert_docked(panel)
            place = self.on_host(panel.frame_rect())
            shown = poll(lambda: self.painted_differently(place, hidden), WINDOW_TIMEOUT)
            self.assertIsNotNone(shown, f"the screen shows no panel at {place}")
        with self.subTest("follows a move"):
            before = self.query_window.frame_rect()
            self.move_request(before.left - 200, before.top + 60)
            self.assertNotEqual(self.wait_until_moved_from(before), before, "the query window did not move")
            self.assert_docked(panel)
            moved_to = self.on_host(panel.frame_rect())
            self.assertTrue(poll(lambda: Screenshot(self.host).area(moved_to) == shown, WINDOW_TIMEOUT),
                            f"the screen does not show the panel at its new place {moved_to}\n"
                            f"{describe(self.query_window)}\n{describe(panel)}")

    def painted_differently(self, place, hidden):
        """The panel's pixels at place once its text is drawn and they stay so
        beyond mutter's map animation: under load the compositor may show the
        window unpainted, or a frame of the animation, for a while."""
        first = Screenshot(self.host)
        pixels = first.area(place)
        if pixels == hidden or len(first.colours(place)) < 2:
            return None
        time.sleep(STEADY_FOR)
        return pixels if pixels == Screenshot(self.host).area(place) else None

    def test_told_to_use_wayland_it_shows_its_window_as_a_wayland_client(self):
        output = self.output_rect()
        before = Screenshot(self.host).area(output)
        program = self.wayland.xwayland.start([Options.program], "wayland-program", {"QT_QPA_PLATFORM": "wayland"})
        self.addCleanup(stop_process, program)
        time.sleep(RUNNING_WATCH)
        log = self.host.log_text("wayland-program")
        if program.poll() is not None and 'platform plugin "wayland"' in log:
            print("\nskipped: Qt's Wayland platform plugin (qt6-wayland) is not installed", file=sys.stderr)
            self.skipTest("qt6-wayland is not installed")
        self.assertIsNone(program.poll(), f"the program ended within {RUNNING_WATCH} s:\n{log}")
        self.assertEqual(windows_of(self.wayland.xwayland, program.pid), [], "the program made X windows")
        self.assertNotEqual(Screenshot(self.host).area(output), before, "no window appeared on the screen")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("-k", dest="patterns", action="append", help="run only the tests whose names hold this")
    arguments, _ = parse_options(required=("--program",), parser=parser)
    missing = missing_tools(*COMPOSITOR_TOOLS, "xwininfo", "xdotool", "xev", "import", "dbus-daemon",
                            window_manager=None)
    if missing:
        raise Skipped(f"{', '.join(missing)} not installed")
    Options.program = arguments.program
    with NestedWaylandSession(*OUTPUT_SIZE) as session:
        Options.session = session
        return run_checks(lambda loader: loader.loadTestsFromTestCase(WaylandSessionTest), arguments.patterns,
                          lambda: session.host.all_logs(leave_out=("root-events",)))


if __name__ == "__main__":
    run_main(main)
