#!/usr/bin/python3
"""Turns a roster kept in a spreadsheet (.xlsx) into the roster CSV that the
build compiles in.

In a sheet, scores are numbers, an absentee is the word 缺考 and the
annotation often has a column of its own; the CSV wants one score text, the
head and the annotation joined by exactly two spaces. Every row is checked by
roster_compiler itself, and nothing is written unless the whole sheet passes.

    roster_from_sheet.py SHEET.xlsx OUTPUT.csv --id 身份证号 --ticket 准考证号 \\
        --name 姓名 --score 成绩 [--annotation 备注] [--sheet NAME] \\
        [--header-row N] [--compiler COMMAND]

A column is named by its heading in the header row or by its letter (A, B, ...).
LibreOffice turns .xls and .ods into .xlsx:
    soffice --headless --convert-to xlsx roster.ods
"""

import argparse
import os
import re
import shlex
import subprocess
import sys
import tempfile
import zipfile
from pathlib import Path

import openpyxl
from openpyxl.utils import column_index_from_string

HEADER = "id_number,ticket_number,name,score_text"
HEAD_SEPARATOR = "  "
RECORD_FIELDS = ("id", "ticket", "name", "score")
DEFAULT_COMPILER = Path(__file__).resolve().parents[2] / "build/tools/roster_compiler/roster_compiler"


class SheetError(Exception):
    pass


def number_text(value):
    """A number as a score head: one decimal digit only when it is not zero.
    Anything else (78.85, -3) is left as written for the compiler to reject."""
    if float(value).is_integer():
        return str(int(value))
    return repr(float(value))


def cell_text(value):
    if value is None:
        return ""
    if isinstance(value, float) and value.is_integer():
        return str(int(value))
    return str(value)


def score_text(score, annotation):
    if isinstance(score, (int, float)) and not isinstance(score, bool):
        head = number_text(score)
    else:
        head = cell_text(score)
    return head + HEAD_SEPARATOR + cell_text(annotation)


def column_indexes(header_cells, named):
    headings = [cell_text(cell) for cell in header_cells]
    indexes = {}
    for field, name in named.items():
        if name is None:
            continue
        if headings.count(name) > 1:
            raise SheetError(f"column {name}: more than one column has this heading")
        if name in headings:
            indexes[field] = headings.index(name)
        elif re.fullmatch(r"[A-Z]{1,3}", name):
            indexes[field] = column_index_from_string(name) - 1
        else:
            raise SheetError(f"column {name}: no such heading in the header row")
    return indexes


class SheetRows:
    """The sheet's records as CSV lines, each with its sheet row number."""

    def __init__(self, sheet, header_row, named):
        rows = sheet.iter_rows(min_row=header_row, values_only=True)
        header = next(rows, None)
        if header is None:
            raise SheetError(f"no header row {header_row}")
        self.indexes = column_indexes(header, named)
        self.lines = []
        self.sheet_rows = []
        self.faults = []
        for row_number, cells in enumerate(rows, start=header_row + 1):
            values = {field: cells[index] if index < len(cells) else None
                      for field, index in self.indexes.items()}
            # Formatted but empty rows are common at the end of a sheet.
            if all(value is None for value in values.values()):
                continue
            self.add(row_number, values)

    def add(self, row_number, values):
        if isinstance(values["id"], (int, float)):
            self.faults.append((row_number, "ID number is stored as a number, of which a spreadsheet "
                                            "keeps 15 digits only: store the ID numbers as text"))
        fields = [cell_text(values["id"]), cell_text(values["ticket"]), cell_text(values["name"]),
                  score_text(values["score"], values.get("annotation"))]
        for field in fields:
            if re.search(r"[\r\n,]", field):
                self.faults.append((row_number, f"{field!r}: a field may hold no comma or line break"))
        # Kept to one line, so that the compiler's line numbers still map to rows.
        self.lines.append(re.sub(r"[\r\n]", " ", ",".join(fields)))
        self.sheet_rows.append(row_number)


def compiler_faults(compiler, rows):
    """Runs roster_compiler on the rows; returns its faults as (sheet row or
    None, message), with its CSV line numbers turned into sheet rows."""
    def sheet_row(line):
        return rows.sheet_rows[line - 2] if line >= 2 else None

    with tempfile.TemporaryDirectory() as scratch:
        csv_path = os.path.join(scratch, "roster.csv")
        with open(csv_path, "w", encoding="utf-8", newline="\n") as file:
            file.write("\n".join([HEADER, *rows.lines]) + "\n")
        try:
            result = subprocess.run([*compiler, csv_path, os.path.join(scratch, "rows.cpp")],
                                    capture_output=True, text=True, encoding="utf-8")
        except OSError as error:
            raise SheetError(f"cannot run roster_compiler ({shlex.join(compiler)}): {error}") from error
    if result.returncode == 0:
        return []
    faults = []
    located = re.compile(re.escape(csv_path) + r"(?::(\d+))?: (.*)")
    for message in result.stderr.splitlines():
        match = located.fullmatch(message)
        if not match:
            raise SheetError(f"roster_compiler failed: {result.stderr.strip()}")
        line, text = match.groups()
        text = re.sub(r"also on line (\d+)", lambda other: f"also on row {sheet_row(int(other[1]))}", text)
        faults.append((sheet_row(int(line)) if line else None, text))
    return faults


def write_atomically(path, text):
    directory = os.path.dirname(os.path.abspath(path))
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", newline="\n", dir=directory,
                                     delete=False, suffix=".part") as file:
        file.write(text)
    os.replace(file.name, path)


def parse_arguments(argv):
    parser = argparse.ArgumentParser(description="Turn a roster spreadsheet (.xlsx) into the roster CSV.")
    parser.add_argument("sheet_file", metavar="SHEET.xlsx")
    parser.add_argument("output", metavar="OUTPUT.csv")
    for field, what in zip(RECORD_FIELDS, ("resident ID numbers", "exam ticket numbers", "names",
                                           "scores: numbers, or the word 缺考")):
        parser.add_argument(f"--{field}", required=True, metavar="COLUMN", help=f"the column of the {what}")
    parser.add_argument("--annotation", metavar="COLUMN", help="the column of the annotations, if any")
    parser.add_argument("--sheet", help="the worksheet's name (default: the first one)")
    parser.add_argument("--header-row", type=int, default=1, metavar="N", help="the row of the headings (default 1)")
    parser.add_argument("--compiler", default=shlex.quote(str(DEFAULT_COMPILER)), metavar="COMMAND",
                        help="how to run roster_compiler (default: the one in build/)")
    return parser.parse_args(argv)


def convert(arguments):
    try:
        workbook = openpyxl.load_workbook(arguments.sheet_file, data_only=True)
    except (OSError, ValueError, KeyError, zipfile.BadZipFile,
            openpyxl.utils.exceptions.InvalidFileException) as error:
        raise SheetError(f"cannot read: {error}") from error
    if arguments.sheet is not None and arguments.sheet not in workbook.sheetnames:
        raise SheetError(f"no worksheet {arguments.sheet}")
    sheet = workbook[arguments.sheet] if arguments.sheet else workbook.worksheets[0]
    named = {field: getattr(arguments, field) for field in (*RECORD_FIELDS, "annotation")}
    rows = SheetRows(sheet, arguments.header_row, named)

    faults = rows.faults + compiler_faults(shlex.split(arguments.compiler), rows)
    faults.sort(key=lambda fault: (fault[0] is None, fault[0] or 0))
    return rows, faults


def main(argv):
    arguments = parse_arguments(argv)
    name = arguments.sheet_file
    try:
        rows, faults = convert(arguments)
    except SheetError as error:
        print(f"{name}: {error}", file=sys.stderr)
        return 1
    if faults:
        for row, message in faults:
            print(f"{name}: {message}" if row is None else f"{name}, row {row}: {message}", file=sys.stderr)
        return 1
    write_atomically(arguments.output, "\n".join([HEADER, *rows.lines]) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
