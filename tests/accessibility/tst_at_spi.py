"""Uses the program as a screen reader user would, through the AT-SPI bus:
finds its controls by their accessible names, types into the inputs, presses
buttons by their actions and reads the answers back. Run it in a session with
the AT-SPI bus (python3 -m score_query.x_session --accessibility -- ...).

    tst_at_spi.py --program PATH --roster CSV
"""

import re
import subprocess
import sys
import unittest

from score_query import x_session
from score_query.accessible_program import (application_of, children, control, descendants, message_box, press,
                                            pyatspi, query, showing, text_of, top_level)
from score_query.roster import mismatched_pair, read_roster, records_of_each_kind
from score_query.test_driver import Skipped, parse_options, run_main, run_unittest
from score_query.texts import (CONFIRM, CONTACT_LINE_END, CONTACT_LINE_START, CONTINUE, EXIT, ID_LABEL,
                               INSTRUCTIONS, INSTRUCTIONS_HIDDEN, INSTRUCTIONS_SHOWN, MISS_MESSAGE, NAME_LABEL,
                               NUMBERS_CLEARED, OK_BUTTON, SCORE_LABEL, TICKET_LABEL, USAGE_LINES, WINDOW_TITLE)

TIMEOUT = 15
# (role, accessible name, shown in the entry state, shown in the result state)
CONTROLS = [
    ("text", ID_LABEL, True, True),
    ("text", TICKET_LABEL, True, True),
    ("text", NAME_LABEL, False, True),
    ("text", SCORE_LABEL, False, True),
    ("push button", CONFIRM, True, False),
    ("push button", CONTINUE, False, True),
    ("push button", EXIT, False, True),
    ("push button", INSTRUCTIONS, True, True),
]


def poll(condition, what):
    value = x_session.poll(condition, TIMEOUT)
    if not value:
        raise AssertionError(f"timed out waiting for {what}")
    return value


class Notifications:
    """The notifications that come into view, as a screen reader hears of them:
    (name, description) pairs, the latest last."""

    EVENT = "object:state-changed:showing"

    def __init__(self):
        # gi comes with pyatspi, which may be missing when this file is read.
        from gi.repository import GLib

        self._events = GLib.MainContext.default()
        self.heard = []
        pyatspi.Registry.registerEventListener(self._on_showing, self.EVENT)

    def close(self):
        pyatspi.Registry.deregisterEventListener(self._on_showing, self.EVENT)

    def _on_showing(self, event):
        if event.detail1 and event.source.getRoleName() == "notification":
            self.heard.append((event.source.name, event.source.description))

    def latest(self):
        while self._events.iteration(False):
            pass
        return self.heard[-1] if self.heard else None


class ProgramThroughAtSpi(unittest.TestCase):
    program_path = None
    roster = None

    def setUp(self):
        self.program = subprocess.Popen([self.program_path], stdin=subprocess.DEVNULL)
        self.addCleanup(self.stop_program)
        self.application = poll(lambda: application_of(self.program.pid), "the program on the AT-SPI bus")
        self.window = poll(lambda: top_level(self.application, WINDOW_TITLE), "the query window to show")

    def stop_program(self):
        if self.program.poll() is None:
            self.program.kill()
        self.program.wait()

    def top_level(self, name, role=None):
        return top_level(self.application, name, role)

    def control(self, role, name):
        return control(self.window, role, name)

    def box(self, name):
        return self.control("text", name)

    def button(self, name):
        return self.control("push button", name)

    def query(self, id_number, ticket_number):
        self.assertTrue(query(self.window, id_number, ticket_number), "a box did not take its text")

    def assert_controls_shown_as_in(self, state_column):
        for role, name, *shown in CONTROLS:
            with self.subTest(role=role, name=name):
                poll(lambda: showing(self.control(role, name)) == shown[state_column],
                     f"{name!r} to be {'shown' if shown[state_column] else 'hidden'}")

    def test_every_input_and_button_is_named_as_a_person_sees_it(self):
        usable = sorted((child.getRoleName(), child.name) for child in children(self.window)
                        if child.getRoleName() in ("text", "push button"))
        self.assertEqual(usable, sorted((role, name) for role, name, *_ in CONTROLS))
        self.assert_controls_shown_as_in(0)

    def test_a_matching_pair_reads_back_its_name_and_score(self):
        notifications = Notifications()
        self.addCleanup(notifications.close)
        kinds = records_of_each_kind(self.roster)
        for kind in ("first", "annotated", "absentee"):
            record = kinds[kind]
            with self.subTest(kind=kind):
                if record is None:
                    self.skipTest(f"the roster holds no {kind} record")
                self.query(record["id_number"], record["ticket_number"])
                result = f"{NAME_LABEL}{record['name']}，{SCORE_LABEL}{record['score_text']}"
                poll(lambda: notifications.latest() == (result, ""), "the result's notice")
                self.assert_controls_shown_as_in(1)
                self.assertEqual(text_of(self.box(NAME_LABEL)), record["name"])
                self.assertEqual(text_of(self.box(SCORE_LABEL)), record["score_text"])
                self.assertEqual(text_of(self.box(ID_LABEL)), record["id_number"])
                press(self.button(CONTINUE))
                self.assert_controls_shown_as_in(0)
                for name in (ID_LABEL, TICKET_LABEL, NAME_LABEL, SCORE_LABEL):
                    self.assertEqual(text_of(self.box(name)), "", name)

    def test_a_miss_is_read_out_in_a_message_and_empties_both_inputs(self):
        self.query(*mismatched_pair(self.roster[0], self.roster[1]))
        alert = poll(lambda: message_box(self.application), "the message box")
        self.assertIn(MISS_MESSAGE, [node.name for node in descendants(alert, "label")])
        buttons = descendants(alert, "push button")
        self.assertEqual([button.name for button in buttons], [OK_BUTTON])
        notifications = Notifications()
        self.addCleanup(notifications.close)
        press(buttons[0])
        poll(lambda: message_box(self.application) is None, "the message box to close")
        poll(lambda: notifications.latest() == (NUMBERS_CLEARED, ""), "the notice that the boxes are emptied")
        for name in (ID_LABEL, TICKET_LABEL):
            poll(lambda: text_of(self.box(name)) == "", f"{name} to be emptied")
        self.assert_controls_shown_as_in(0)

    def test_instructions_button_shows_a_readable_panel_and_hides_it_again(self):
        notifications = Notifications()
        self.addCleanup(notifications.close)
        press(self.button(INSTRUCTIONS))
        panel = poll(lambda: self.top_level(INSTRUCTIONS), "the instructions panel")
        labels = [child for child in children(panel) if child.getRoleName() == "label"]
        self.assertEqual(len(labels), 1)
        lines = labels[0].name.split("\r\n")
        self.assertEqual(lines[:4], USAGE_LINES)
        self.assertEqual(len(lines), 5)
        self.assertTrue(lines[4].startswith(CONTACT_LINE_START) and lines[4].endswith(CONTACT_LINE_END), lines[4])
        name, description = poll(notifications.latest, "the notice that the panel is shown")
        self.assertEqual(name, INSTRUCTIONS_SHOWN)
        # The panel's text, with the telephone number spelt digit by digit.
        self.assertEqual(re.sub(r"(?<=\d) (?=\d)", "", description), labels[0].name)
        self.assertNotRegex(description.split("\r\n")[4], r"\d\d")
        press(self.button(INSTRUCTIONS))
        poll(lambda: self.top_level(INSTRUCTIONS) is None, "the panel to hide")
        poll(lambda: notifications.latest()[0] == INSTRUCTIONS_HIDDEN, "the notice that the panel is hidden")

    def test_exit_button_ends_the_program(self):
        record = self.roster[0]
        self.query(record["id_number"], record["ticket_number"])
        press(poll(lambda: showing(self.button(EXIT)) and self.button(EXIT), "the exit button"))
        self.assertEqual(self.program.wait(TIMEOUT), 0)


def main():
    arguments, unittest_argv = parse_options(required=("--program", "--roster"))
    if pyatspi is None:
        raise Skipped(f"pyatspi is not importable by {sys.executable}")
    ProgramThroughAtSpi.program_path = arguments.program
    ProgramThroughAtSpi.roster = read_roster(arguments.roster)
    return run_unittest(unittest_argv)


if __name__ == "__main__":
    run_main(main)
