"""Uses the program as a screen reader user would, through the AT-SPI bus:
finds its controls by their accessible names, types into the inputs, presses
buttons by their actions and reads the answers back. Run it inside
at_spi_session.py.

    tst_at_spi.py --program PATH --roster CSV
"""

import argparse
import csv
import subprocess
import sys
import unittest
import warnings

import x_session

# Debian's pyatspi calls libatspi functions that newer libatspi marks deprecated.
warnings.filterwarnings("ignore", category=DeprecationWarning, module=r"pyatspi\b")
try:
    import pyatspi
except ImportError:
    pyatspi = None

SKIP = 77
TIMEOUT = 15
WINDOW_TITLE = "2019年雁原事业单位公开招聘工作人员笔试成绩查询软件"
APPLICATION_TITLE = "成绩查询"
MISS_MESSAGE = "身份证号或准考证号错误，请重新输入！"
ID_BOX, TICKET_BOX, NAME_BOX, SCORE_BOX = "身份证号：", "准考证号：", "姓    名：", "成    绩："
CONFIRM, CONTINUE, EXIT, INSTRUCTIONS = "确    定", "继续查询", "退    出", "软件使用说明"

# (role, accessible name, shown in the entry state, shown in the result state)
CONTROLS = [
    ("text", ID_BOX, True, True),
    ("text", TICKET_BOX, True, True),
    ("text", NAME_BOX, False, True),
    ("text", SCORE_BOX, False, True),
    ("push button", CONFIRM, True, False),
    ("push button", CONTINUE, False, True),
    ("push button", EXIT, False, True),
    ("push button", INSTRUCTIONS, True, True),
]
USAGE_LINES = [
    "软件使用说明：",
    "1、本软件只能查询2019年雁原事业单位公开招聘工作人员笔试成绩。",
    "2、查询时，必须输入准考证号和身份证号，二者缺一不可。",
    "3、身份证号如有字母，请输入大写字母。",
]


def poll(condition, what):
    value = x_session.poll(condition, TIMEOUT)
    if not value:
        raise AssertionError(f"timed out waiting for {what}")
    return value


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def children(accessible):
    return [child for child in accessible if child is not None]


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def press(accessible):
    action = accessible.queryAction()
    names = [action.getName(index) for index in range(action.nActions)]
    action.doAction(names.index("Press"))


def read_roster(path):
    with open(path, encoding="utf-8-sig", newline="") as file:
        return list(csv.DictReader(file))


class ProgramThroughAtSpi(unittest.TestCase):
    program_path = None
    roster = None

    def setUp(self):
        self.program = subprocess.Popen([self.program_path], stdin=subprocess.DEVNULL)
        self.addCleanup(self.stop_program)
        self.application = poll(self.find_application, "the program on the AT-SPI bus")
        self.window = poll(lambda: self.top_level(WINDOW_TITLE), "the query window to show")

    def stop_program(self):
        if self.program.poll() is None:
            self.program.kill()
        self.program.wait()

    def find_application(self):
        for application in children(pyatspi.Registry.getDesktop(0)):
            if application.get_process_id() == self.program.pid:
                return application
        return None

    def top_level(self, name, role=None):
        for window in children(self.application):
            if window.name == name and (role is None or window.getRoleName() == role) and showing(window):
                return window
        return None

    def control(self, role, name):
        matches = [child for child in children(self.window) if (child.getRoleName(), child.name) == (role, name)]
        self.assertEqual(len(matches), 1, f"{role} named {name!r}")
        return matches[0]

    def box(self, name):
        return self.control("text", name)

    def button(self, name):
        return self.control("push button", name)

    def query(self, id_number, ticket_number):
        self.assertTrue(self.box(ID_BOX).queryEditableText().setTextContents(id_number))
        self.assertTrue(self.box(TICKET_BOX).queryEditableText().setTextContents(ticket_number))
        press(self.button(CONFIRM))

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
        kinds = {
            "first": self.roster[0],
            "annotated": next((row for row in self.roster if row["score_text"].split("  ")[1]), None),
            "absentee": next((row for row in self.roster if row["score_text"].startswith("缺考")), None),
        }
        for kind, record in kinds.items():
            with self.subTest(kind=kind):
                if record is None:
                    self.skipTest(f"the roster holds no {kind} record")
                self.query(record["id_number"], record["ticket_number"])
                self.assert_controls_shown_as_in(1)
                self.assertEqual(text_of(self.box(NAME_BOX)), record["name"])
                self.assertEqual(text_of(self.box(SCORE_BOX)), record["score_text"])
                self.assertEqual(text_of(self.box(ID_BOX)), record["id_number"])
                press(self.button(CONTINUE))
                self.assert_controls_shown_as_in(0)
                for name in (ID_BOX, TICKET_BOX, NAME_BOX, SCORE_BOX):
                    self.assertEqual(text_of(self.box(name)), "", name)

    def test_a_miss_is_read_out_in_a_message_and_empties_both_inputs(self):
        first, second = self.roster[0], self.roster[1]
        self.query(first["id_number"], second["ticket_number"])
        alert = poll(lambda: self.top_level(APPLICATION_TITLE, "alert"), "the message box")
        texts = [node.name for node in pyatspi.findAllDescendants(alert, lambda node: node.getRoleName() == "label")]
        self.assertIn(MISS_MESSAGE, texts)
        buttons = pyatspi.findAllDescendants(alert, lambda node: node.getRoleName() == "push button")
        self.assertEqual(len(buttons), 1)
        press(buttons[0])
        poll(lambda: self.top_level(APPLICATION_TITLE, "alert") is None, "the message box to close")
        for name in (ID_BOX, TICKET_BOX):
            poll(lambda: text_of(self.box(name)) == "", f"{name} to be emptied")
        self.assert_controls_shown_as_in(0)

    def test_instructions_button_shows_a_readable_panel_and_hides_it_again(self):
        press(self.button(INSTRUCTIONS))
        panel = poll(lambda: self.top_level(INSTRUCTIONS), "the instructions panel")
        labels = [child for child in children(panel) if child.getRoleName() == "label"]
        self.assertEqual(len(labels), 1)
        lines = labels[0].name.split("\r\n")
        self.assertEqual(lines[:4], USAGE_LINES)
        self.assertEqual(len(lines), 5)
        self.assertTrue(lines[4].startswith("在查询过程中，如有疑问请致电") and lines[4].endswith("。"), lines[4])
        press(self.button(INSTRUCTIONS))
        poll(lambda: self.top_level(INSTRUCTIONS) is None, "the panel to hide")

    def test_exit_button_ends_the_program(self):
        record = self.roster[0]
        self.query(record["id_number"], record["ticket_number"])
        press(poll(lambda: showing(self.button(EXIT)) and self.button(EXIT), "the exit button"))
        self.assertEqual(self.program.wait(TIMEOUT), 0)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--roster", required=True)
    args, rest = parser.parse_known_args()
    if pyatspi is None:
        print(f"pyatspi is not importable by {sys.executable}")
        return SKIP
    ProgramThroughAtSpi.program_path = args.program
    ProgramThroughAtSpi.roster = read_roster(args.roster)
    result = unittest.main(argv=[sys.argv[0], *rest], exit=False, verbosity=2).result
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
