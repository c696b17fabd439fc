"""Uses the program as a blind candidate does: with Orca, Debian's screen
reader, and real key presses, in a session with the AT-SPI bus
(python3 -m score_query.x_session --accessibility -- ...). What Orca says is
read from its debug log. Orca runs under C.UTF-8, as on a Debian install
without a Chinese locale, and again under zh_CN.UTF-8, where its own words
are Chinese. Another Orca of the user, running or ended and unreaped, is there
all along and must be left alone.

    tst_orca.py --program PATH --roster CSV
"""

import os
import re
import subprocess
import unittest

import screen_reader
from other_orcas import OtherOrcas
from score_query.roster import mismatched_pair, read_roster, records_of_each_kind
from score_query.test_driver import Skipped, parse_options, run_main, run_unittest
from score_query.texts import (APPLICATION_TITLE, CONFIRM, CONTACT_LINE_END, CONTACT_LINE_START, CONTINUE, ID_LABEL,
                               INSTRUCTIONS, INSTRUCTIONS_HIDDEN, INSTRUCTIONS_SHOWN, MISS_MESSAGE, NAME_LABEL,
                               NUMBERS_CLEARED, OK_BUTTON, SCORE_LABEL, TICKET_LABEL, USAGE_LINES, WINDOW_TITLE)

START_TIMEOUT = 30
TIMEOUT = 10
# Orca's own words, as it says them under each locale.
ORCA_WORDS = {
    "C.UTF-8": {"text": "text", "button": "push button", "notification": "notification", "alert": "alert",
                "collapsed": "collapsed", "expanded": "expanded", "keys": ("tab", "space", "return")},
    screen_reader.CHINESE_LOCALE: {"text": "文本", "button": "按钮", "notification": "通知", "alert": "警告",
                                   "collapsed": "已收起", "expanded": "已展开", "keys": ("制表符", "空格", "返回键")},
}
# A telephone number read digit by digit: no two digits side by side.
CONTACT_LINE_SPOKEN = re.compile(
    re.escape(CONTACT_LINE_START) + r"\d( \d)*(-\d( \d)*)+" + re.escape(CONTACT_LINE_END))


class ProgramUnderOrca(unittest.TestCase):
    program_path = None
    roster = None
    other_orcas = None
    language = screen_reader.ENGLISH

    def setUp(self):
        self.words = ORCA_WORDS[self.language["LANG"]]
        # A fresh Orca for each program: one that saw a program killed waits
        # on it for D-Bus replies that never come.
        self.reader = self.enterContext(screen_reader.ScreenReader(dict(os.environ), START_TIMEOUT, self.language))
        self.assertEqual(self.other_orcas.lost(), [], "the test's Orca took away the user's other Orcas")
        mark = self.reader.mark()
        self.program = subprocess.Popen([self.program_path], stdin=subprocess.DEVNULL)
        self.addCleanup(self.stop_program)
        self.wait_for_speech(mark, [WINDOW_TITLE, self.box(ID_LABEL)], "the window and its ID box", START_TIMEOUT)

    def stop_program(self):
        if self.program.poll() is None:
            self.program.kill()
        self.program.wait()

    def box(self, label):
        return f"{label} {self.words['text']}."

    def button(self, name, state=""):
        return " ".join(part for part in (name, self.words[state] if state else "", self.words["button"]) if part)

    def notification(self, words):
        return f"{self.words['notification']} {words}"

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

    def first_heard(self, said):
        """The first utterance after a key, past Orca's echo of the key."""
        return next(utterance for utterance in said if utterance.strip() not in self.words["keys"])

    def type_text(self, text):
        mark = self.reader.mark()
        subprocess.run(["xdotool", "type", text], check=True)
        self.wait_for_speech(mark, [text[-1]], f"typing {text}")

    def query(self, id_number, ticket_number):
        self.type_text(id_number)
        self.press("Tab", [self.box(TICKET_LABEL)])
        self.type_text(ticket_number)
        self.press("Tab", [self.button(CONFIRM)])

    def test_tab_goes_through_the_entry_state_by_name(self):
        self.press("Tab", [self.box(TICKET_LABEL)])
        self.press("Tab", [self.button(CONFIRM)])
        self.press("Tab", [self.button(INSTRUCTIONS, "collapsed")])
        self.press("Tab", [self.box(ID_LABEL)])

    def test_a_hit_is_spoken_first_and_every_value_read_whole(self):
        kinds = records_of_each_kind(self.roster)
        record = kinds["letter in the ID"] or kinds["first"]
        self.query(record["id_number"], record["ticket_number"])
        result = f"{NAME_LABEL}{record['name']}，{SCORE_LABEL}{record['score_text']}"
        said = self.press("Return", [result, self.box(ID_LABEL), record["id_number"] + "."], "a hit")
        self.assertEqual(self.first_heard(said), self.notification(result), "the result was not heard first")
        for label, value in ((TICKET_LABEL, record["ticket_number"]), (NAME_LABEL, record["name"]),
                             (SCORE_LABEL, record["score_text"])):
            with self.subTest(box=label):
                said = self.press("Tab", [self.box(label)])
                # Tabbing in selects the value, which Orca says first, then reads the box.
                self.assertIn(value, said)
                self.assertNotIn(value[:-1], said, "a reading lost its last character")
        self.press("Tab", [self.button(CONTINUE)])
        said = self.press("space", [self.box(ID_LABEL)], CONTINUE)
        self.assertNotIn(record["id_number"], "".join(said))

    def test_a_miss_is_read_out_and_leads_back_to_the_query_with_the_boxes_emptied(self):
        self.query(*mismatched_pair(self.roster[0], self.roster[1]))
        self.press("Return", [f"{self.words['alert']} {APPLICATION_TITLE}", MISS_MESSAGE, self.button(OK_BUTTON)],
                   "a miss")
        mark = self.reader.mark()
        self.press("Return", [WINDOW_TITLE, self.button(CONFIRM)], f"{OK_BUTTON} on the message")
        self.wait_for_speech(mark, [self.notification(NUMBERS_CLEARED)], "the emptied boxes")

    def test_the_instructions_toggle_tells_its_state_and_the_usage_text_once(self):
        said = self.press("Tab Tab Tab", [self.button(INSTRUCTIONS, "collapsed")])
        self.assertNotIn(USAGE_LINES[0], "".join(said), "the usage text was read on the way to the toggle")
        for shown, notice, state in ((True, INSTRUCTIONS_SHOWN, "expanded"), (False, INSTRUCTIONS_HIDDEN, "collapsed")):
            with self.subTest(shown=shown):
                spoken = [self.notification(notice), *USAGE_LINES, CONTACT_LINE_START] if shown else [
                    self.notification(notice)]
                said = "\n".join(self.press("space", spoken, f"{INSTRUCTIONS}, {notice}"))
                if shown:
                    self.assertRegex(said, CONTACT_LINE_SPOKEN)
                self.press("shift+Tab", [self.button(CONFIRM)])
                said = self.press("Tab", [self.button(INSTRUCTIONS, state)], f"the toggle, {state}")
                self.assertNotIn(USAGE_LINES[0], "".join(said))


class ProgramUnderOrcaInChinese(ProgramUnderOrca):
    language = None
    unavailable = None

    def setUp(self):
        if self.language is None:
            self.skipTest(self.unavailable)
        super().setUp()


def main():
    arguments, unittest_argv = parse_options(required=("--program", "--roster"))
    missing = screen_reader.missing_tools()
    if missing:
        raise Skipped(f"not installed: {' '.join(missing)}")
    unisolated = screen_reader.isolation_problem()
    if unisolated:
        raise Skipped(unisolated)
    ProgramUnderOrca.program_path = arguments.program
    ProgramUnderOrca.roster = read_roster(arguments.roster)
    with OtherOrcas() as other_orcas, screen_reader.chinese() as chinese:
        ProgramUnderOrca.other_orcas = other_orcas
        if isinstance(chinese, str):
            ProgramUnderOrcaInChinese.unavailable = chinese
        else:
            ProgramUnderOrcaInChinese.language = chinese
        status = run_unittest(unittest_argv)
        lost = other_orcas.lost()
    if lost:
        print(f"the user's other Orcas were taken away: {lost}")
    return 1 if lost else status


if __name__ == "__main__":
    run_main(main)
