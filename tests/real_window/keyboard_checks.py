"""Real key presses in the query window, seen through the AT-SPI bus: the
focus moves in the tab order of each state and comes back to the ID box, a
focused button is pressed by Enter or Space but Enter in a box starts nothing,
and a failed query answers with one Chinese button."""

import time

from program_case import WINDOW_TIMEOUT, Options, ProgramCase
from score_query.accessible_program import (application_of, control, descendants, focused_control, message_box,
                                            press, query, shown_names, showing, text_of, top_level)
from score_query.layout import BLANK_POINT, ID_BOX
from score_query.roster import mismatched_pair, read_roster, records_of_each_kind
from score_query.texts import (CONFIRM, CONTINUE, EXIT, ID_LABEL, INSTRUCTIONS, MISS_MESSAGE, NAME_LABEL, OK_BUTTON,
                               SCORE_LABEL, TICKET_LABEL, WINDOW_TITLE)
from score_query.x_session import poll

# Where Tab takes the focus in each state, from the ID box round to it again.
TAB_ORDER = {
    "entry": [("text", ID_LABEL), ("text", TICKET_LABEL), ("push button", CONFIRM), ("push button", INSTRUCTIONS)],
    "result": [("text", ID_LABEL), ("text", TICKET_LABEL), ("text", NAME_LABEL), ("text", SCORE_LABEL),
               ("push button", CONTINUE), ("push button", EXIT), ("push button", INSTRUCTIONS)],
}
# Enter in a box starts nothing, which can only be seen for a while.
NOTHING_STARTED_WATCH = 0.5


class KeyboardTest(ProgramCase):
    def setUp(self):
        super().setUp()
        self.application = poll(lambda: application_of(self.program.pid), WINDOW_TIMEOUT)
        self.assertIsNotNone(self.application, "the program is not on the AT-SPI bus")
        self.window = poll(lambda: top_level(self.application, WINDOW_TITLE), WINDOW_TIMEOUT)
        self.assertIsNotNone(self.window, "the query window is not shown on the AT-SPI bus")
        self.query_window.click_at(*BLANK_POINT)
        self.roster = read_roster(Options.roster)
        # A record with a letter in its ID, typed through the shift key.
        kinds = records_of_each_kind(self.roster)
        self.record = kinds["letter in the ID"] or kinds["first"]

    def control(self, role, name):
        return control(self.window, role, name)

    def wait_for_focus(self, expected, unlike=None):
        """Waits for the focus to be on expected, or, with unlike, to leave
        unlike; returns where it is."""
        poll(lambda: focused_control(self.window) == expected if unlike is None
             else focused_control(self.window) not in (unlike, None), WINDOW_TIMEOUT)
        return focused_control(self.window)

    def assert_focus(self, expected, when):
        self.assertEqual(self.wait_for_focus(expected), expected, f"where the focus is {when}")

    def tab_cycle(self, length):
        """Where each of length Tab presses puts the focus, starting where it is."""
        seen = [focused_control(self.window)]
        for _ in range(length):
            self.xdotool("key", "Tab")
            seen.append(self.wait_for_focus(None, unlike=seen[-1]))
        return seen

    def in_result_state(self):
        return showing(self.control("text", NAME_LABEL)) and not showing(self.control("push button", CONFIRM))

    def test_tab_moves_the_focus_in_each_states_order(self):
        for state, order in TAB_ORDER.items():
            with self.subTest(state=state):
                if state == "result":
                    query(self.window, self.record["id_number"], self.record["ticket_number"])
                    self.assertTrue(poll(self.in_result_state, WINDOW_TIMEOUT), "the query showed no result")
                self.query_window.click_at(*ID_BOX)
                self.assert_focus(order[0], "after a click in the ID box")
                self.assertEqual(self.tab_cycle(len(order)), order + order[:1])

    def assert_key_presses_the_focused_button_only(self, key):
        self.assert_focus(("text", ID_LABEL), "in the entry state")
        self.xdotool("type", self.record["id_number"])
        self.xdotool("key", "Tab")
        self.xdotool("type", self.record["ticket_number"])
        self.xdotool("key", "Return")
        time.sleep(NOTHING_STARTED_WATCH)
        self.assertFalse(self.in_result_state(), "Enter in the ticket box started the query")
        self.assertIsNone(message_box(self.application), "Enter in the ticket box started the query")

        self.xdotool("key", "Tab")
        self.assert_focus(("push button", CONFIRM), "after Tab from the ticket box")
        self.xdotool("key", key)
        self.assertTrue(poll(self.in_result_state, WINDOW_TIMEOUT), f"{key} on {CONFIRM!r} showed no result")
        self.assertEqual(text_of(self.control("text", NAME_LABEL)), self.record["name"])
        self.assert_focus(("text", ID_LABEL), "after a hit")

        self.xdotool("key", "Tab", "Tab", "Tab", "Tab")
        self.assert_focus(("push button", CONTINUE), "four Tabs after the ID box")
        self.xdotool("key", key)
        self.assertTrue(poll(lambda: not self.in_result_state(), WINDOW_TIMEOUT),
                        f"{key} on {CONTINUE!r} did not go back to the entry state")
        self.assertEqual([text_of(self.control("text", name)) for name in (ID_LABEL, TICKET_LABEL)], ["", ""])
        self.assert_focus(("text", ID_LABEL), f"after {CONTINUE!r}")

    def test_enter_presses_the_focused_button_only(self):
        self.assert_key_presses_the_focused_button_only("Return")

    def test_space_presses_the_focused_button(self):
        self.assert_key_presses_the_focused_button_only("space")

    def test_a_miss_answers_with_a_single_chinese_button(self):
        query(self.window, *mismatched_pair(self.roster[0], self.roster[1]))
        alert = poll(lambda: message_box(self.application), WINDOW_TIMEOUT)
        self.assertIsNotNone(alert, "no message box")
        self.assertEqual(shown_names(alert, "push button"), [OK_BUTTON])
        self.assertEqual(shown_names(alert, "label"), [MISS_MESSAGE], "the message box shows more than its text")
        press(descendants(alert, "push button")[0])
        self.assertTrue(poll(lambda: message_box(self.application) is None, WINDOW_TIMEOUT),
                        "the message box did not close")
