"""The instructions panel in a real X server: what it is, where it stands
against the query window's real frame, also during a held title-bar drag and
at the screen's right edge, and that the button shows and hides it."""

import re
import sys
import time

from program_case import SETTLE_TIMEOUT, Options, ProgramCase, describe
from score_query.texts import PANEL_TITLE
from score_query.x_session import XSession, poll
from score_query.x_windows import MWM_FUNC_MAXIMIZE, MWM_FUNC_RESIZE, screen_rect, stacking_order

SHOWINGS_CHECKED = 3
# A sample of a held drag waits this long after the last motion: three ticks of
# the docking timer, so that a busy machine does not fail it.
DRAG_SAMPLE_DELAY = 0.15
DRAG_STEP = (-30, -15)
DRAG_STEPS = 8
SETTLE_STEP = 0.2


class PanelTest(ProgramCase):
    def assert_is_a_frameless_window_of_the_query_window_off_the_taskbar(self, panel):
        with self.subTest("no frame"):
            self.assertEqual(panel.frame_extents(), (0, 0, 0, 0))
            hints = panel.motif_hints()
            self.assertEqual(hints and hints.decorations, 0, f"the panel asks for decorations: {hints}")
        with self.subTest("no taskbar button"):
            self.assertIn("_NET_WM_STATE_SKIP_TASKBAR", panel.atoms("_NET_WM_STATE") or [])
        with self.subTest("transient for the query window"):
            owner = re.search(r"0x[0-9a-f]+", panel.raw_property("WM_TRANSIENT_FOR") or "")
            self.assertEqual(owner and int(owner.group(), 16), self.query_window.id)
        with self.subTest("normal window"):
            self.assertEqual((panel.atoms("_NET_WM_WINDOW_TYPE") or [None])[0], "_NET_WM_WINDOW_TYPE_NORMAL")

    def test_panel_starts_hidden_and_the_button_toggles_it(self):
        panel = self.wait_for_single_window(PANEL_TITLE)
        # A hidden window can only be seen staying hidden for a while.
        time.sleep(1)
        self.assertFalse(panel.is_mapped(), "the panel shows before any click")

        # The window manager may drop states when a window is unmapped.
        for showing in range(1, SHOWINGS_CHECKED + 1):
            with self.subTest(showing=showing):
                self.toggle_panel(panel, True)
                self.assert_is_a_frameless_window_of_the_query_window_off_the_taskbar(panel)
                with self.subTest("docked"):
                    self.assert_docked(panel)
                with self.subTest("stacked right above the query window"):
                    frame, shown = self.query_window.top_level().id, panel.top_level().id
                    # KWin stacks an input-only window for its frame's resize
                    # area over the frame: only windows that show count.
                    order = stacking_order(self.session, shown_only=True)
                    self.assertEqual(order.index(shown), order.index(frame) + 1,
                                     f"the root's children from the bottom: {[hex(w) for w in order]}; "
                                     f"frame {frame:#x}, panel {shown:#x}")
                if showing == 1 and Options.screenshot:
                    self.session.run("import", "-window", "root", Options.screenshot, check=True)
                    print(f"\nscreenshot with the panel shown: {Options.screenshot}", file=sys.stderr)
                self.toggle_panel(panel, False)

    def test_panel_keeps_its_size_against_a_resize(self):
        panel = self.show_panel()
        self.assert_docked(panel)
        size = panel.client_rect()
        with self.subTest("fixed size asked for"):
            for which in ("minimum", "maximum"):
                self.assertEqual(panel.size_hint(which), (size.width, size.height), f"{which} size hint")
            functions = panel.motif_hints().functions
            self.assertFalse(functions is None or functions & (MWM_FUNC_RESIZE | MWM_FUNC_MAXIMIZE),
                             f"the panel offers resizing or maximising: {panel.motif_hints()}")
        with self.subTest("size put back"):
            self.xdotool("windowsize", panel.id, size.width - 60, size.height - 60)
            self.assert_docked(panel)
            self.assertEqual(panel.client_rect(), size)

    def test_shown_panel_follows_the_moved_window(self):
        panel = self.show_panel()
        self.assert_docked(panel)
        # Every place leaves room for the panel on the screen. Drags go left
        # and up only: a window manager may hold a dragged edge back where it
        # would cross another window's edge.
        for how, move, target in (("move request", self.move_request, (350, 600)),
                                  ("title-bar drag", self.title_bar_drag, (100, 80)),
                                  ("second move request", self.move_request, (40, 300))):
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

    def test_panel_follows_a_held_title_bar_drag(self):
        panel = self.show_panel()
        self.assert_docked(panel)
        grab_x, grab_y = self.grab_title_bar()
        samples = []
        try:
            for step in range(1, DRAG_STEPS + 1):
                before = self.query_window.frame_rect()
                self.xdotool("mousemove", grab_x + DRAG_STEP[0] * step, grab_y + DRAG_STEP[1] * step)
                moved_at = time.monotonic()
                frame = self.wait_until_moved_from(before)
                self.assertNotEqual(frame, before, f"step {step} of the drag did not move the query window")
                time.sleep(max(0.0, moved_at + DRAG_SAMPLE_DELAY - time.monotonic()))
                samples.append((frame, panel.frame_rect(), self.docking_error(panel)))
        finally:
            self.xdotool("mouseup", 1)
        wrong = [f"frame {frame}, panel {shown}: {error}" for frame, shown, error in samples if error]
        if wrong:
            self.fail(f"the panel lagged behind the held drag in {len(wrong)} of {len(samples)} samples:\n"
                      + "\n".join(wrong))

    def test_panel_at_the_right_screen_edge_never_covers_the_query_window(self):
        panel = self.show_panel()
        screen = screen_rect(self.session)
        # Window managers that keep a window, or a strip of it, on the screen
        # hold the panel back there: the query window then moves aside, to
        # the left only, so that the panel docks beside it.
        for gap in (152, 12, -100):
            with self.subTest(gap_to_the_right_edge=gap):
                before = self.query_window.frame_rect()
                asked_left = screen.width - gap - before.width
                self.move_request(asked_left, before.top - 40)
                frame = self.wait_until_moved_from(before)
                self.assertNotEqual(frame, before, "the query window did not move")

                def beside():
                    shown, frame = panel.frame_rect(), self.query_window.frame_rect()
                    return not shown.overlaps(frame) and not self.docking_error(panel)

                poll(beside, SETTLE_TIMEOUT)
                shown, frame = panel.frame_rect(), self.query_window.frame_rect()
                self.assertFalse(shown.overlaps(frame), f"the panel {shown} lies over the query window {frame}")
                self.assert_docked(panel)
                self.assertTrue(panel.is_mapped(), "the panel went, though there is room for both")
                self.assertLessEqual(frame.left, max(asked_left, 0), "the query window moved right")
        # Back from the edge, it docks exactly again.
        self.move_request(100, 100)
        self.assert_docked(panel)


class LateWindowManagerTest(ProgramCase):
    """The window manager starts after the program, so the query window's
    frame becomes known only after the panel was built."""

    def setUp(self):
        screen = screen_rect(Options.session)
        # A bus of its own keeps the session apart from the shared one.
        session = XSession(screen.width, screen.height, window_manager=None, accessibility=True)
        self.start_program(self.enterContext(session))
        # The panel comes with the program's first tick.
        self.wait_for_single_window(PANEL_TITLE)
        self.session.start_window_manager(Options.session.window_manager)
        self.wait_for_frame()
        # The program centres the window once more on the frame it now has;
        # a click during that move would miss the button.
        def settled():
            first = self.query_window.frame_rect()
            time.sleep(SETTLE_STEP)
            return first == self.query_window.frame_rect()

        poll(settled, SETTLE_TIMEOUT)

    def test_panel_takes_the_outer_size_once_the_frame_is_known(self):
        self.assert_docked(self.show_panel())
