"""Real key presses in the query window, seen through the AT-SPI bus: the
focus moves in the tab order of each state and comes back to the ID box, a
focused button is pressed by Enter or Space but Enter in a box starts nothing,
and a failed query answers with one Chinese button."""

import time

from accessible_program import (APPLICATION_TITLE, CONFIRM, CONTINUE, EXIT, ID_BOX, INSTRUCTIONS, MISS_MESSAGE,
                                NAME_BOX, SCORE_BOX, TICKET_BOX, WINDOW_TITLE, application_of, controls,
                                descendants, focused_control, press, read_roster, showing, text_of,
                                top_level)
from program_case import BLANK_POINT, WINDOW_TIMEOUT, Options, ProgramCase
from x_session import poll

# Where a click puts the focus into the ID box, in client coordinates.
ID_BOX_POINT = (300, 104)
# Where Tab takes the focus in each state, from the ID box round to it again.
TAB_ORDER = {
    "entry": [("text", ID_BOX), ("text", TICKET_BOX), ("push button", CONFIRM), ("push button", INSTRUCTIONS)],
    "result": [("text", ID_BOX), ("text", TICKET_BOX), ("text", NAME_BOX), ("text", SCORE_BOX),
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
        # A record with a letter in its ID, typed through the shift key.
        self.record = next((row for row in read_roster(Options.roster) if not row["id_number"].isdigit()),
                           read_roster(Options.roster)[0])

    def control(self, role, name):
        matches = controls(self.window, role, name)
        self.assertEqual(len(matches), 1, f"{role} named {name!r}")
        return matches[0]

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
        return showing(self.control("text", NAME_BOX)) and not showing(self.control("push button", CONFIRM))

    def test_tab_moves_the_focus_in_each_states_order(self):
        for state, order in TAB_ORDER.items():
            with self.subTest(state=state):
                if state == "result":
                    self.control("text", ID_BOX).queryEditableText().setTextContents(self.record["id_number"])
                    self.control("text", TICKET_BOX).queryEditableText().setTextContents(self.record["ticket_number"])
                    press(self.control("push button", CONFIRM))
                    self.assertTrue(poll(self.in_result_state, WINDOW_TIMEOUT), "the query showed no result")
                self.query_window.click_at(*ID_BOX_POINT)
                self.assert_focus(order[0], "after a click in the ID box")
                self.assertEqual(self.tab_cycle(len(order)), order + order[:1])

    def assert_key_presses_the_focused_button_only(self, key):
        self.assert_focus(("text", ID_BOX), "in the entry state")
        self.xdotool("type", self.record["id_number"])
        self.xdotool("key", "Tab")
        self.xdotool("type", self.record["ticket_number"])
        self.xdotool("key", "Return")
        time.sleep(NOTHING_STARTED_WATCH)
        self.assertFalse(self.in_result_state(), "Enter in the ticket box started the query")
        self.assertIsNone(top_level(self.application, APPLICATION_TITLE, "alert"),
                          "Enter in the ticket box started the query")

        self.xdotool("key", "Tab")
        self.assert_focus(("push button", CONFIRM), "after Tab from the ticket box")
        self.xdotool("key", key)
        self.assertTrue(poll(self.in_result_state, WINDOW_TIMEOUT), f"{key} on {CONFIRM!r} showed no result")
        self.assertEqual(text_of(self.control("text", NAME_BOX)), self.record["name"])
        self.assert_focus(("text", ID_BOX), "after a hit")

        self.xdotool("key", "Tab", "Tab", "Tab", "Tab")
        self.assert_focus(("push button", CONTINUE), "four Tabs after the ID box")
        self.xdotool("key", key)
        self.assertTrue(poll(lambda: not self.in_result_state(), WINDOW_TIMEOUT),
                        f"{key} on {CONTINUE!r} did not go back to the entry state")
        self.assertEqual([text_of(self.control("text", name)) for name in (ID_BOX, TICKET_BOX)], ["", ""])
        self.assert_focus(("text", ID_BOX), f"after {CONTINUE!r}")

    def test_enter_presses_the_focused_button_only(self):
        self.assert_key_presses_the_focused_button_only("Return")

    def test_space_presses_the_focused_button(self):
        self.assert_key_presses_the_focused_button_only("space")

    def test_a_miss_answers_with_a_single_chinese_button(self):
        roster = read_roster(Options.roster)
        self.control("text", ID_BOX).queryEditableText().setTextContents(roster[0]["id_number"])
        self.control("text", TICKET_BOX).queryEditableText().setTextContents(roster[1]["ticket_number"])
        press(self.control("push button", CONFIRM))
        alert = poll(lambda: top_level(self.application, APPLICATION_TITLE, "alert"), WINDOW_TIMEOUT)
        self.assertIsNotNone(alert, "no message box")
        buttons = [button.name for button in descendants(alert, "push button") if showing(button)]
        self.assertEqual(buttons, ["确定"])
        labels = [label.name for label in descendants(alert, "label") if showing(label)]
        self.assertEqual(labels, [MISS_MESSAGE], "the message box shows more than its text")
        press(descendants(alert, "push button")[0])
        self.assertTrue(poll(lambda: top_level(self.application, APPLICATION_TITLE, "alert") is None, WINDOW_TIMEOUT),
                        "the message box did not close")
