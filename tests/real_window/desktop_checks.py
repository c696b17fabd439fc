"""The shown panel among a desktop's other windows and workspaces, judged by
the screen's pixels, since under a compositing manager the X stacking order
and map state do not tell what the user sees: another window raised over it
covers it, and activating the query window brings it back docked; it leaves
the screen when the query window is minimised, by the window manager or by a
taskbar's request, rolled up to its title bar or on another workspace, and
comes back docked with it. The fixed-size query window takes no full-screen or
maximised state."""

import sys
import time

from program_case import SETTLE_TIMEOUT, WINDOW_TIMEOUT, ProgramCase, describe
from score_query.screen_pixels import Screenshot
from score_query.x_session import poll, stop_process
from score_query.x_windows import Rect, windows_of

# The other window's background, a colour the program does not use.
COVER_COLOUR = (0xff, 0x00, 0xff)
# Left out round the panel's edges, where a compositing manager may draw shadows.
PANEL_INSET = 20
# mutter and icewm do not minimise a window that does not offer the minimise
# function, as the query window does not. mutter and openbox hide it with
# every other window on "show desktop"; under openbox a taskbar's request is
# checked on its own. icewm's "show desktop" minimises windows, so there the
# query window cannot be minimised at all.
MINIMISED_BY_SHOWING_THE_DESKTOP = {"mutter", "openbox"}
NEVER_MINIMISED = {"icewm"}
WORKSPACES_NEEDED = 2
REFUSED_STATES = {"_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"}
# Steady for this long, a state the window manager took is not coming back.
STEADY_FOR = 0.3


def inner(rect, inset=PANEL_INSET):
    return Rect(rect.left + inset, rect.top + inset, rect.width - 2 * inset, rect.height - 2 * inset)


def centre_square(rect, side=40):
    return Rect(rect.left + (rect.width - side) // 2, rect.top + (rect.height - side) // 2, side, side)


class DesktopTest(ProgramCase):
    def setUp(self):
        super().setUp()
        self.panel = self.show_panel()
        self.assert_docked(self.panel)
        self.place = inner(self.panel.frame_rect())
        # The panel's own pixels, once it is painted and stays so.
        self.panel_pixels = poll(self.steady_pixels, WINDOW_TIMEOUT)
        self.assertIsNotNone(self.panel_pixels, "the panel's place on the screen does not settle")

    def steady_pixels(self):
        first = Screenshot(self.session).area(self.place)
        return first if len(set(first)) > 1 and first == Screenshot(self.session).area(self.place) else None

    def wmctrl(self, *arguments):
        return self.session.run("wmctrl", *map(str, arguments), check=True)

    def activate(self, window_id):
        # A request with a pager's source indication: mutter ignores one
        # without a time stamp from an application (xdotool windowactivate).
        self.wmctrl("-i", "-a", f"{window_id:#x}")

    def panel_on_screen(self):
        return Screenshot(self.session).area(self.place) == self.panel_pixels

    def assert_panel_gone(self, when):
        # Hidden can only be seen staying hidden: the panel must not be
        # there once the screen has settled.
        gone = poll(lambda: not self.panel_on_screen() and not self.panel_on_screen(), SETTLE_TIMEOUT)
        self.assertTrue(gone, f"the panel is still on the screen {when}\n{describe(self.query_window)}\n"
                              f"{describe(self.panel)}")

    def assert_panel_back_docked(self, when):
        back = poll(self.panel_on_screen, WINDOW_TIMEOUT)
        self.assertTrue(back, f"the panel is not on the screen {when}\n{describe(self.query_window)}\n"
                              f"{describe(self.panel)}")
        self.assert_docked(self.panel)

    def workspaces(self):
        return len(self.wmctrl("-d").splitlines())

    def ensure_workspaces(self):
        if self.workspaces() < WORKSPACES_NEEDED:
            self.wmctrl("-n", WORKSPACES_NEEDED)
            poll(lambda: self.workspaces() >= WORKSPACES_NEEDED, SETTLE_TIMEOUT)
        count = self.workspaces()
        if count < WORKSPACES_NEEDED:
            self.skip_for_lack(f"{self.session.window_manager} keeps {count} workspace(s)")
        self.addCleanup(self.wmctrl, "-s", 0)

    def skip_for_lack(self, reason):
        """Skips a check of a feature the window manager does not have, saying so in the log."""
        print(f"\nskipped: {reason}", file=sys.stderr)
        self.skipTest(reason)

    def test_a_window_raised_over_the_panel_covers_it_until_the_query_window_is_activated(self):
        square = centre_square(self.panel.frame_rect())
        colour = "#{:02x}{:02x}{:02x}".format(*COVER_COLOUR)
        cover = self.session.start(["xterm", "-bg", colour, "-geometry", "40x12", "-e", "sleep", "600"], "xterm")
        self.addCleanup(stop_process, cover)
        mapped = poll(lambda: [window for window in windows_of(self.session, cover.pid) if window.is_mapped()],
                      WINDOW_TIMEOUT)
        self.assertIsNotNone(mapped, "xterm mapped no window")
        window = mapped[0]
        size = window.client_rect()
        self.xdotool("windowmove", window.id, square.left - (size.width - square.width) // 2,
                     square.top - (size.height - square.height) // 2)
        self.activate(window.id)

        def covered():
            return Screenshot(self.session).colours(square) == {COVER_COLOUR}

        self.assertTrue(poll(covered, WINDOW_TIMEOUT),
                        f"the raised xterm {window.client_rect()} does not cover the panel's centre {square}: "
                        f"colours there {Screenshot(self.session).colours(square)}\n{describe(self.panel)}")
        self.activate(self.query_window.id)
        self.assert_panel_back_docked("after the query window was activated again")

    def test_minimised_query_window_takes_the_panel_off_the_screen(self):
        if self.session.window_manager in NEVER_MINIMISED:
            self.skip_for_lack(f"{self.session.window_manager} minimises no window without the minimise function")
        if self.session.window_manager in MINIMISED_BY_SHOWING_THE_DESKTOP:
            self.wmctrl("-k", "on")
            self.addCleanup(self.session.run, "wmctrl", "-k", "off")
            restore = [("-k", "off"), ("-i", "-a", f"{self.query_window.id:#x}")]
        else:
            self.xdotool("windowminimize", self.query_window.id)
            restore = [("-i", "-a", f"{self.query_window.id:#x}")]
        # mutter keeps minimised windows mapped: the screen decides.
        self.assert_panel_gone("with the query window minimised")
        for arguments in restore:
            self.wmctrl(*arguments)
        self.assert_panel_back_docked("after the query window was restored")

    def test_iconic_request_of_a_taskbar_takes_the_panel_along(self):
        frame = self.query_window.frame_rect()
        # What a taskbar's click sends: WM_CHANGE_STATE iconic.
        self.xdotool("windowminimize", self.query_window.id)
        iconic = poll(lambda: "Iconic" in (self.query_window.raw_property("WM_STATE") or ""), SETTLE_TIMEOUT)
        if not iconic and self.session.window_manager in NEVER_MINIMISED | {"mutter"}:
            self.skip_for_lack(f"{self.session.window_manager} minimises no window without the minimise function")
        self.assertTrue(iconic, f"the query window was not minimised\n{describe(self.query_window)}")
        self.assert_panel_gone("with the query window minimised by a taskbar")
        self.activate(self.query_window.id)
        # openbox grows the frame back from its icon's place in steps.
        poll(lambda: self.query_window.frame_rect() == frame, WINDOW_TIMEOUT)
        self.assert_panel_back_docked("after the query window was restored")

    def test_another_workspace_does_not_show_the_panel(self):
        self.ensure_workspaces()
        self.wmctrl("-s", 1)
        self.assert_panel_gone("on another workspace")
        self.wmctrl("-s", 0)
        self.assert_panel_back_docked("back on the query window's workspace")

    def test_query_window_sent_to_another_workspace_takes_the_panel_along(self):
        self.ensure_workspaces()
        self.wmctrl("-i", "-r", f"{self.query_window.id:#x}", "-t", 1)
        self.assert_panel_gone("on the workspace the query window left")
        self.wmctrl("-s", 1)
        self.assert_panel_back_docked("on the workspace the query window was sent to")

    def query_window_states(self):
        return set(self.query_window.atoms("_NET_WM_STATE") or [])

    def test_shaded_query_window_takes_the_panel_off_the_screen(self):
        window = f"{self.query_window.id:#x}"
        self.wmctrl("-i", "-r", window, "-b", "add,shaded")
        self.addCleanup(self.session.run, "wmctrl", "-i", "-r", window, "-b", "remove,shaded")
        if not poll(lambda: "_NET_WM_STATE_SHADED" in self.query_window_states(), SETTLE_TIMEOUT):
            self.skip_for_lack(f"{self.session.window_manager} does not shade the query window")
        self.assert_panel_gone("with the query window rolled up")
        self.wmctrl("-i", "-r", window, "-b", "remove,shaded")
        self.assert_panel_back_docked("after the query window was let down")

    def test_fixed_size_window_refuses_full_screen_and_maximised(self):
        frame = self.query_window.frame_rect()
        window = f"{self.query_window.id:#x}"

        def as_it_was():
            first = not self.query_window_states() & REFUSED_STATES and self.query_window.frame_rect() == frame
            time.sleep(STEADY_FOR)
            return first and not self.query_window_states() & REFUSED_STATES \
                and self.query_window.frame_rect() == frame

        for states in ("fullscreen", "maximized_vert,maximized_horz"):
            with self.subTest(states=states):
                self.wmctrl("-i", "-r", window, "-b", f"add,{states}")
                self.assertTrue(poll(as_it_was, WINDOW_TIMEOUT),
                                f"the query window kept {states}\n{describe(self.query_window)}")
                self.assert_panel_back_docked(f"after {states} was refused")
