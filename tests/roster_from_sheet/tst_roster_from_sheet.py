"""Drives tools/roster_from_sheet on spreadsheets made here from a valid roster.

    tst_roster_from_sheet.py --converter PATH --roster CSV [--skip-table] -- COMPILER_COMMAND...
"""

import argparse
import csv
import io
import os
import shlex
import subprocess
import sys
import tempfile
import unittest

from score_query.roster import read_roster
from score_query.test_driver import Skipped, parse_options, run_main, run_unittest

try:
    import openpyxl
    import xlwt
except ImportError:
    openpyxl = xlwt = None

from sheet_cases import CASES, WITH_ANNOTATION
from sheet_maker import GRASSROOTS, ID, NAME, REMARKS, SCORE, TICKET, VETERAN, Sheet

SUFFIXES = {"xlsx": ".xlsx", "xls": ".xls", "html": ".xls", "ods": ".ods"}
SCORE_RULE = "成绩应为「缺考」或不以 0 开头的一至两位数，可带一位 1 至 9 的小数（如 78.8、60）"


class RosterFromSheet(unittest.TestCase):
    converter = None
    compiler = None
    roster_text = None
    records = None

    def setUp(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        self.scratch = scratch.name
        self.sheet_path = os.path.join(scratch.name, "roster.xlsx")
        self.output = os.path.join(scratch.name, "converted.csv")

    def save(self, sheet):
        """Writes the sheet in its kind; returns its path."""
        path = os.path.join(self.scratch, "roster" + (sheet.suffix or SUFFIXES.get(sheet.kind, ".csv")))
        if sheet.kind.startswith("csv-"):
            encoding = sheet.kind[4:]
            sheet.write_csv(path, encoding, "\r\n" if encoding in ("gbk", "utf-16", "utf-16-le") else "\n")
        else:
            getattr(sheet, f"write_{sheet.kind}")(path)
        self.sheet_path = path
        return path

    def convert(self, *arguments, columns=WITH_ANNOTATION):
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

    def test_each_sheet_of_the_table_gets_its_verdict_and_says_why(self):
        for name, change in CASES:
            with self.subTest(name):
                if os.path.exists(self.output):
                    os.remove(self.output)
                sheet = Sheet(self.records)
                case = change(sheet)
                self.save(sheet)
                result = self.convert(*case.get("arguments", []), columns=case.get("columns", WITH_ANNOTATION))
                said = result.stdout + result.stderr
                self.assertEqual(result.returncode, 0 if case["accepted"] else 1, said)
                for word in case.get("words", []):
                    self.assertIn(word, said)
                for word in case.get("not words", []):
                    self.assertNotIn(word, said)
                for word in case.get("once", []):
                    self.assertEqual(said.count(word), 1, said)
                self.assertLessEqual(len(said.splitlines()), case.get("at most lines", 10 ** 6), said)
                self.assertNotIn("Traceback", said)
                if not case["accepted"]:
                    self.assertFalse(os.path.exists(self.output))
                    continue
                written = list(csv.DictReader(io.StringIO(self.output_text())))
                self.assertEqual(written, (case.get("records") or (lambda records: records))(self.records))

    def test_a_sheet_turns_into_the_roster_it_holds_and_the_build_accepts_it(self):
        self.save(Sheet(self.records))
        result = self.convert()
        self.assert_converted(result)
        self.assertEqual(self.output_text(), self.roster_text)
        summary = ("1345 条记录，缺考 209 条，有注释 12 条（退役士兵加10分 11 条，三支一扶加10分 1 条），"
                   "有两张准考证的身份证号 1 个")
        self.assertTrue(result.stdout.endswith(f"：{summary}\n"), result.stdout)
        # The same line for the roster CSV itself, as a release reports it.
        summarised = subprocess.run([sys.executable, os.path.join(os.path.dirname(self.converter), "roster_summary.py"),
                                     self.output], capture_output=True, text=True, encoding="utf-8")
        self.assertEqual(summarised.stdout, f"{self.output}：{summary}\n")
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
        sheet = Sheet(self.records)
        for k, (score, annotation, _) in enumerate(cases):
            sheet.rows[k][SCORE:REMARKS + 1] = [score, annotation]
        self.save(sheet)
        self.assert_converted(self.convert())
        lines = self.output_text().split("\n")
        for k, (score, annotation, expected) in enumerate(cases):
            with self.subTest(score=score, annotation=annotation):
                self.assertEqual(lines[k + 1].split(",")[3], expected)

    def test_faulty_rows_are_named_by_sheet_row_column_and_shown_value_and_nothing_is_written(self):
        sheet = Sheet(self.records)
        rows = sheet.rows
        numeric_id = next(k for k in range(28, len(rows)) if not rows[k][ID].endswith("X"))
        bad_id = rows[3][ID][:17] + "x"
        ticket = rows[1][TICKET]
        rows[3][ID] = bad_id
        rows[7][SCORE] = 78.85
        rows[10][NAME] = "王"
        rows[18][TICKET] = ticket
        rows[numeric_id][ID] = int(rows[numeric_id][ID])
        # A sheet keeps a number to double precision, so the last digits are lost.
        shown_id = ("%.15g" % float(rows[numeric_id][ID])).replace("e+", "E+")
        rows[38][SCORE:REMARKS + 1] = ["缺考", VETERAN]
        rows[48][NAME] = "王\n明"
        rows[58][SCORE] = "60.0"
        # An empty row in the middle is passed over; the rows below keep their numbers.
        rows.insert(20, [None] * len(rows[0]))
        self.save(sheet)
        with open(self.output, "w", encoding="utf-8") as file:
            file.write("the roster as it was\n")

        def at(index, column):
            return f"{self.sheet_path} 工作表「成绩表」第 {index + 2 + (index >= 20)} 行 {column}"

        self.assert_rejected(self.convert(), [
            f"{at(3, 'C 列「身份证号」')}显示为「{bad_id}」：身份证号最后一位应为数字或大写字母 X",
            f"{at(7, 'E 列「成绩」')}显示为「78.85」：{SCORE_RULE}",
            f"{at(10, 'B 列「姓名」')}显示为「王」：姓名应为 2 至 4 个汉字，这里有 1 个字符",
            f"{at(18, 'D 列「准考证号」')}显示为「{ticket}」：准考证号与第 3 行相同",
            f"{at(numeric_id, 'C 列「身份证号」')}显示为「{shown_id}」：身份证号是数字单元格，"
            "表格只保留 15 位有效数字，末几位已丢失：请把该列设为文本格式，按原始资料重新输入",
            f"{at(38, 'F 列「备注」')}显示为「{VETERAN}」：缺考者不应有注释：请删去注释，或核对成绩",
            f"{at(48, 'B 列「姓名」')}显示为「王↵明」：单元格中不能有逗号、换行或其他控制字符",
            f"{at(58, 'E 列「成绩」')}显示为「60.0」：{SCORE_RULE}",
            f"{self.sheet_path}：有 8 处错误，没有写出 {self.output}",
        ])
        self.assertEqual(self.output_text(), "the roster as it was\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("compiler", nargs="+")
    arguments, unittest_argv = parse_options(required=("--converter", "--roster"), flags=("--skip-table",),
                                             parser=parser)
    if openpyxl is None:
        raise Skipped(f"openpyxl or xlwt is not importable by {sys.executable}")
    if arguments.skip_table:
        RosterFromSheet.test_each_sheet_of_the_table_gets_its_verdict_and_says_why = unittest.skip(
            "the table of sheets runs where the compiler runs natively")(
            RosterFromSheet.test_each_sheet_of_the_table_gets_its_verdict_and_says_why)
    RosterFromSheet.converter = arguments.converter
    RosterFromSheet.compiler = arguments.compiler
    with open(arguments.roster, encoding="utf-8", newline="") as file:
        RosterFromSheet.roster_text = file.read()
    RosterFromSheet.records = read_roster(arguments.roster)
    return run_unittest(unittest_argv)


if __name__ == "__main__":
    run_main(main)
