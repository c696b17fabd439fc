"""Uses the program as a blind candidate does: with Orca, Debian's screen
reader, and real key presses, in a session with the AT-SPI bus
(python3 -m score_query.x_session --accessibility -- ...). What Orca says is
read from its debug log.

    tst_orca.py --program PATH --roster CSV
"""

import os
import subprocess
import unittest

import screen_reader
from score_query.roster import mismatched_pair, read_roster, records_of_each_kind
from score_query.test_driver import Skipped, parse_options, run_main, run_unittest
from score_query.texts import (APPLICATION_TITLE, CONFIRM, CONTINUE, ID_LABEL, INSTRUCTIONS, INSTRUCTIONS_HIDDEN,
                               INSTRUCTIONS_SHOWN, MISS_MESSAGE, NAME_LABEL, OK_BUTTON, SCORE_LABEL, TICKET_LABEL,
                               USAGE_LINES, WINDOW_TITLE)

START_TIMEOUT = 30
TIMEOUT = 10


def box(label):
    return f"{label} text."


class ProgramUnderOrca(unittest.TestCase):
    program_path = None
    roster = None

    def setUp(self):
        # A fresh Orca for each program: one that saw a program killed waits
        # on it for D-Bus replies that never come.
        self.reader = self.enterContext(screen_reader.ScreenReader(dict(os.environ), START_TIMEOUT))
        mark = self.reader.mark()
        self.program = subprocess.Popen([self.program_path], stdin=subprocess.DEVNULL)
        self.addCleanup(self.stop_program)
        self.wait_for_speech(mark, [WINDOW_TITLE, box(ID_LABEL)], "the window and its ID box", START_TIMEOUT)

    def stop_program(self):
        if self.program.poll() is None:
            self.program.kill()
        self.program.wait()

    def wait_for_speech(self, mark, expected, what, timeout=TIMEOUT):
        """Waits until Orca has said each of expected, in that order, since
        mark; returns the utterances said since mark."""
        def in_order(said):
            place = 0
            for part in expected:
                place = said.find(part, place)
                if place < 0:
                    return False
                place += len(part)
            return True

        if self.reader.wait_for(in_order, timeout, since=mark) is None:
            self.fail(f"Orca did not say {expected} for {what}; it said {self.reader.spoken_since(mark)}")
        return self.reader.spoken_since(mark)

    def press(self, keys, expected, what=None):
        mark = self.reader.mark()
        subprocess.run(["xdotool", "key", "--clearmodifiers", *keys.split()], check=True)
        return self.wait_for_speech(mark, expected, what or keys)

    def type_text(self, text):
        mark = self.reader.mark()
        subprocess.run(["xdotool", "type", text], check=True)
        self.wait_for_speech(mark, [text[-1]], f"typing {text}")

    def query(self, id_number, ticket_number):
        self.type_text(id_number)
        self.press("Tab", [box(TICKET_LABEL)])
        self.type_text(ticket_number)
        self.press("Tab", [f"{CONFIRM} push button"])

    def test_tab_goes_through_the_entry_state_by_name(self):
        self.press("Tab", [box(TICKET_LABEL)])
        self.press("Tab", [f"{CONFIRM} push button"])
        self.press("Tab", [f"{INSTRUCTIONS} collapsed push button"])
        self.press("Tab", [box(ID_LABEL)])

    def test_a_hit_is_spoken_and_every_value_read_whole(self):
        kinds = records_of_each_kind(self.roster)
        record = kinds["letter in the ID"] or kinds["first"]
        self.query(record["id_number"], record["ticket_number"])
        self.press("Return", [box(ID_LABEL), record["id_number"] + ".", NAME_LABEL + record["name"],
                              SCORE_LABEL + record["score_text"]], "a hit")
        for label, value in ((TICKET_LABEL, record["ticket_number"]), (NAME_LABEL, record["name"]),
                             (SCORE_LABEL, record["score_text"])):
            with self.subTest(box=label):
                said = self.press("Tab", [box(label)])
                # Tabbing in selects the value, which Orca says first, then reads the box.
                self.assertIn(value, said)
                self.assertNotIn(value[:-1], said, "a reading lost its last character")
        self.press("Tab", [f"{CONTINUE} push button"])
        said = self.press("space", [box(ID_LABEL)], CONTINUE)
        self.assertNotIn(record["id_number"], "".join(said))

    def test_a_miss_is_read_out_and_leads_back_to_the_query(self):
        self.query(*mismatched_pair(self.roster[0], self.roster[1]))
        self.press("Return", [f"alert {APPLICATION_TITLE}", MISS_MESSAGE, f"{OK_BUTTON} push button"], "a miss")
        self.press("Return", [WINDOW_TITLE, f"{CONFIRM} push button"], f"{OK_BUTTON} on the message")

    def test_the_instructions_toggle_tells_its_state_and_the_usage_text(self):
        self.press("Tab Tab Tab", [f"{INSTRUCTIONS} collapsed push button", *USAGE_LINES])
        for shown, notice, state in ((True, INSTRUCTIONS_SHOWN, "expanded"), (False, INSTRUCTIONS_HIDDEN, "collapsed")):
            with self.subTest(shown=shown):
                spoken = [f"notification {notice}", *USAGE_LINES] if shown else [f"notification {notice}"]
                self.press("space", spoken, f"{INSTRUCTIONS}, {notice}")
                self.press("shift+Tab", [f"{CONFIRM} push button"])
                self.press("Tab", [f"{INSTRUCTIONS} {state} push button", *USAGE_LINES], f"the toggle, {state}")


def main():
    arguments, unittest_argv = parse_options(required=("--program", "--roster"))
    missing = screen_reader.missing_tools()
    if missing:
        raise Skipped(f"not installed: {' '.join(missing)}")
    ProgramUnderOrca.program_path = arguments.program
    ProgramUnderOrca.roster = read_roster(arguments.roster)
    return run_unittest(unittest_argv)


if __name__ == "__main__":
    run_main(main)
