"""Drives tools/roster_from_sheet on spreadsheets made here from a valid roster.

    tst_roster_from_sheet.py --converter PATH --roster CSV -- COMPILER_COMMAND...
"""

import argparse
import os
import shlex
import subprocess
import sys
import tempfile
import unittest

from score_query.roster import id_check_character, read_roster

try:
    import openpyxl
except ImportError:
    openpyxl = None

SKIP = 77
HEADINGS = ["序号", "姓名", "身份证号", "准考证号", "成绩", "备注"]
COLUMN_ARGUMENTS = ["--id", "身份证号", "--ticket", "准考证号", "--name", "姓名",
                    "--score", "成绩", "--annotation", "备注"]
VETERAN = "退役士兵加10分"
GRASSROOTS = "三支一扶加10分"
SCORE_RULE = ("score head should be 缺考 or a number of one or two digits, without leading zero, "
              "optionally with . and one digit 1 to 9")


def sheet_cells(record, k):
    """A record as a person keeps it in a sheet: the score a number or the
    absentee word, the annotation in a column of its own."""
    head, annotation = record["score_text"].split("  ")
    if head == "缺考":
        score = head
    elif "." in head:
        score = float(head)
    else:
        # Whole numbers come as integers and as floats, as spreadsheets store them.
        score = int(head) if k % 2 else float(head)
    return [k + 1, record["name"], record["id_number"], record["ticket_number"], score, annotation or None]


def write_sheet(path, rows, headings=HEADINGS, title=None, sheet_name=None):
    workbook = openpyxl.Workbook()
    sheet = workbook.active
    if sheet_name:
        workbook.create_sheet("封面", 0)
        sheet.title = sheet_name
    if title:
        sheet.append([title])
    sheet.append(headings)
    for row in rows:
        sheet.append(row)
    workbook.save(path)


class RosterFromSheet(unittest.TestCase):
    converter = None
    compiler = None
    roster_text = None
    records = None

    def setUp(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        self.sheet_path = os.path.join(scratch.name, "roster.xlsx")
        self.output = os.path.join(scratch.name, "roster.csv")

    def sheet_rows(self):
        return [sheet_cells(record, k) for k, record in enumerate(self.records)]

    def convert(self, *arguments, columns=COLUMN_ARGUMENTS):
        return subprocess.run([sys.executable, self.converter, self.sheet_path, self.output, *columns,
                               "--compiler", shlex.join(self.compiler), *arguments],
                              capture_output=True, text=True, encoding="utf-8")

    def output_text(self):
        with open(self.output, encoding="utf-8", newline="") as file:
            return file.read()

    def assert_converted(self, result):
        self.assertEqual((result.returncode, result.stderr), (0, ""))

    def assert_rejected(self, result, messages):
        self.assertEqual(result.stderr.splitlines(), messages)
        self.assertEqual(result.returncode, 1)

    def test_a_sheet_turns_into_the_roster_it_holds_and_the_build_accepts_it(self):
        write_sheet(self.sheet_path, self.sheet_rows())
        self.assert_converted(self.convert())
        self.assertEqual(self.output_text(), self.roster_text)
        compiled = subprocess.run([*self.compiler, self.output, self.output + ".cpp"], capture_output=True)
        self.assertEqual(compiled.returncode, 0, compiled.stderr)

    def test_score_texts_are_built_exactly(self):
        cases = [
            (78.8, None, "78.8  "),
            (60, None, "60  "),
            (60.0, None, "60  "),
            (5, None, "5  "),
            ("缺考", None, "缺考  "),
            (78.8, VETERAN, "78.8  " + VETERAN),
            (60.0, GRASSROOTS, "60  " + GRASSROOTS),
        ]
        rows = self.sheet_rows()
        for k, (score, annotation, _) in enumerate(cases):
            rows[k][4:6] = [score, annotation]
        write_sheet(self.sheet_path, rows)
        self.assert_converted(self.convert())
        lines = self.output_text().split("\n")
        for k, (score, annotation, expected) in enumerate(cases):
            with self.subTest(score=score, annotation=annotation):
                self.assertEqual(lines[k + 1].split(",")[3], expected)

    def test_faulty_rows_are_named_by_their_sheet_rows_and_nothing_is_written(self):
        rows = self.sheet_rows()
        numeric_id = next(k for k in range(28, len(rows)) if not rows[k][2].endswith("X"))
        bad_id = rows[3][2][:17] + "x"
        ticket = rows[1][3]
        rows[3][2] = bad_id
        rows[7][4] = 78.85
        rows[10][1] = "王"
        rows[18][3] = ticket
        rows[numeric_id][2] = int(rows[numeric_id][2])
        # A sheet keeps a number to double precision, so the last digits are lost.
        rounded = str(int(float(rows[numeric_id][2])))
        rows[38][4:6] = ["缺考", VETERAN]
        rows[48][1] = "王\n明"
        rows[58][4] = "60.0"
        # An empty row in the middle is passed over; the rows below keep their numbers.
        rows.insert(20, [None] * len(HEADINGS))
        write_sheet(self.sheet_path, rows)
        with open(self.output, "w", encoding="utf-8") as file:
            file.write("the roster as it was\n")

        def at(index):
            return f"{self.sheet_path}, row {index + 2 + (index >= 20)}:"

        self.assert_rejected(self.convert(), [
            f"{at(3)} ID number {bad_id}: check character should be an ASCII digit or uppercase X",
            f'{at(7)} score text "78.85  ": {SCORE_RULE}',
            f"{at(10)} name 王: should be 2 to 4 characters, not 1",
            f"{at(18)} ticket number {ticket}: also on row 3",
            f"{at(numeric_id)} ID number is stored as a number, of which a spreadsheet keeps 15 digits only: "
            "store the ID numbers as text",
            f"{at(numeric_id)} ID number {rounded}: check character should be {id_check_character(rounded)}",
            f'{at(38)} score text "缺考  {VETERAN}": an absentee\'s score text should have no annotation',
            f"{at(48)} '王\\n明': a field may hold no comma or line break",
            f'{at(48)} name "王 明": should hold only ideographs U+4E00 to U+9FFF',
            f'{at(58)} score text "60.0  ": {SCORE_RULE}',
        ])
        self.assertEqual(self.output_text(), "the roster as it was\n")

    def test_a_sheet_with_a_record_too_few_writes_nothing(self):
        write_sheet(self.sheet_path, self.sheet_rows()[1:])
        self.assert_rejected(self.convert(), [f"{self.sheet_path}: 1344 records: should be 1345"])
        self.assertFalse(os.path.exists(self.output))

    def test_columns_by_letter_on_a_named_sheet_below_a_title(self):
        write_sheet(self.sheet_path, self.sheet_rows(), title="2019年笔试成绩", sheet_name="成绩表")
        self.assert_converted(self.convert("--sheet", "成绩表", "--header-row", "2",
                                           columns=["--id", "C", "--ticket", "D", "--name", "B",
                                                    "--score", "E", "--annotation", "F"]))
        self.assertEqual(self.output_text(), self.roster_text)

    def test_a_column_missing_from_the_header_row_writes_nothing(self):
        write_sheet(self.sheet_path, self.sheet_rows())
        columns = [*COLUMN_ARGUMENTS[:-2]]
        columns[columns.index("姓名")] = "名字"
        self.assert_rejected(self.convert(columns=columns),
                             [f"{self.sheet_path}: column 名字: no such heading in the header row"])
        self.assertFalse(os.path.exists(self.output))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--converter", required=True)
    parser.add_argument("--roster", required=True)
    parser.add_argument("compiler", nargs="+")
    args, rest = parser.parse_known_args()
    if openpyxl is None:
        print(f"openpyxl is not importable by {sys.executable}")
        return SKIP
    RosterFromSheet.converter = args.converter
    RosterFromSheet.compiler = args.compiler
    with open(args.roster, encoding="utf-8", newline="") as file:
        RosterFromSheet.roster_text = file.read()
    RosterFromSheet.records = read_roster(args.roster)
    result = unittest.main(argv=[sys.argv[0], *rest], exit=False, verbosity=2).result
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
