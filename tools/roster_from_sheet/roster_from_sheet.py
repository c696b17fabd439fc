#!/usr/bin/python3
"""Turns a roster kept in a spreadsheet (.xlsx, .xls, .ods or CSV) into the roster
CSV that the build compiles in.

In a sheet, scores are numbers, an absentee is the word 缺考 and the
annotation often has a column of its own; the CSV wants one score text, the
head and the annotation joined by exactly two spaces. Every row is checked by
roster_compiler itself, and nothing is written unless the whole sheet passes.

    roster_from_sheet.py SHEET OUTPUT.csv --id 身份证号 --ticket 准考证号 \\
        --name 姓名 --score 成绩 [--annotation 备注 | --no-annotation] \\
        [--sheet NAME] [--header-row N] [--compiler COMMAND]

A column is named by its heading in the header row or by its letter (A, B, ...).
Without --annotation, a column headed 备注 or 加分 holds the annotations; when
more than one remarks column holds something, the command must say which
(--annotation) or that none is wanted (--no-annotation).
"""

import argparse
import os
import re
import shlex
import subprocess
import sys
import tempfile
from collections import namedtuple
from pathlib import Path

from openpyxl.utils import column_index_from_string

import sheet_messages as say
from cell_checks import cell_fault, one_line, shown_of, value_text
from ideographs import outside_basic
from sheet_files import FileError, read_grid

HEADER = "id_number,ticket_number,name,score_text"
HEAD_SEPARATOR = "  "
RECORD_FIELDS = ("id", "ticket", "name", "score")
REMARKS_HEADINGS = ("备注", "加分", "附注", "注释", "说明")
DEFAULT_REMARKS_HEADINGS = ("备注", "加分")
SCORE_HEADINGS = ("成绩", "分数", "得分", "总分")
HEADER_SEARCH_ROWS = 20
# Faults of one kind past this many are counted, not listed; an ID column saved as numbers is said once.
LISTED_OF_A_KIND = 10
LISTED_ONCE = {"number id"}
DEFAULT_COMPILER = Path(__file__).resolve().parents[2] / "build/tools/roster_compiler/roster_compiler"

Fault = namedtuple("Fault", "row kind message")


class SheetError(Exception):
    pass


def headings_of(grid, row):
    return [value_text(cell.value).strip() for cell in grid.row_cells(row)]


def find_columns(grid, place, header_row, named, sheet_names):
    """The 0-based column of each named field, by heading or by letter."""
    headings = place.headings
    columns, missing = {}, []
    for field, name in named.items():
        if name is None:
            continue
        if headings.count(name) > 1:
            raise SheetError(say.duplicate_heading(place, header_row, name))
        if name in headings:
            columns[field] = headings.index(name)
        elif re.fullmatch(r"[A-Z]{1,3}", name):
            columns[field] = column_index_from_string(name) - 1
        else:
            missing.append(name)
    if missing:
        wanted = [name for name in named.values() if name is not None]
        guess = next((row for row in range(1, HEADER_SEARCH_ROWS + 1)
                      if row != header_row and all(name in headings_of(grid, row) or
                                                   re.fullmatch(r"[A-Z]{1,3}", name) for name in wanted)), None)
        raise SheetError(say.header_not_found(place, header_row, missing, headings, guess, sheet_names))
    return columns


def heading_kind(heading):
    if any(word in heading for word in REMARKS_HEADINGS):
        return "remarks"
    if any(word in heading for word in SCORE_HEADINGS):
        return "score"
    return None


class SheetRows:
    """The sheet's records as CSV lines, with their rows and cells, and the
    faults found on the way."""

    def __init__(self, grid, place, header_row, columns):
        self.place = place
        self.columns = columns
        self.records, self.faults = [], []
        self.first_row_of_id = {}
        for row in grid.used_rows:
            cells = {field: grid.cell(row, column) for field, column in columns.items()}
            # Formatted but empty rows are common at the end of a sheet.
            if row > header_row and not all(cell.is_empty() for cell in cells.values()):
                self.add(row, cells)
        self.hidden_rows = [record["row"] for record in self.records if record["row"] in grid.hidden_rows]
        self.hidden_columns = sorted(set(columns.values()) & grid.hidden_columns)

    def add(self, row, cells):
        shown, faulted = {"annotation": (None, "")}, set()
        for field, cell in cells.items():
            column = self.columns[field]
            shown[field] = (column, one_line(shown_of(cell) or value_text(cell.value)))
            fault = cell_fault(self.place.cell(row, column), field, cell)
            if fault:
                self.faults.append(Fault(row, *fault))
                faulted.add(field if fault[0] != "breaking" else "all")
        score = value_text(cells["score"].value)
        annotation = value_text(cells["annotation"].value) if "annotation" in cells else ""
        fields = [value_text(cells[field].value) for field in ("id", "ticket", "name")] + [
            score + HEAD_SEPARATOR + annotation]
        if not faulted & {"id", "name", "all"}:
            self.check_names(row, fields[0], fields[2])
        # Kept to one line, so that the compiler's line numbers still map to records.
        line = re.sub(r"[\x00-\x1f\x7f-\x9f\u2028\u2029]", " ", ",".join(fields))
        self.records.append({"row": row, "cells": shown, "line": line, "fields": fields, "faulted": faulted})

    def check_names(self, row, id_number, name):
        first = self.first_row_of_id.setdefault(id_number, (row, name))
        if first[1] != name:
            self.faults.append(Fault(row, "two names", say.two_names(self.place, row, self.columns["name"],
                                                                      first[0], first[1], name)))


def said_already(record, field):
    """Whether the converter has named the cell a compiler fault on the field is about."""
    faulted = record["faulted"]
    return "all" in faulted or field in faulted or (field == "score" and "annotation" in faulted)


def compiler_faults(compiler, rows):
    """Runs roster_compiler on the rows; returns its faults about cells not
    named already, in the office's words."""
    def row_of_line(line):
        return rows.records[line - 2]["row"]

    with tempfile.TemporaryDirectory() as scratch:
        csv_path = os.path.join(scratch, "roster.csv")
        with open(csv_path, "w", encoding="utf-8", newline="\n") as file:
            file.write("\n".join([HEADER, *(record["line"] for record in rows.records)]) + "\n")
        try:
            result = subprocess.run([*compiler, csv_path, os.path.join(scratch, "rows.cpp")],
                                    capture_output=True, text=True, encoding="utf-8", errors="replace")
        except OSError as error:
            raise SheetError(f"无法运行 roster_compiler（{shlex.join(compiler)}）：{error}") from error
    if result.returncode == 0:
        return []
    faults = []
    located = re.compile(re.escape(csv_path) + r"(?::(\d+))?: (.*)")
    for message in filter(None, result.stderr.split("\n")):
        match = located.fullmatch(message)
        line, text = match.groups() if match else (None, None)
        if not match or (line is not None and not 2 <= int(line) < len(rows.records) + 2):
            raise SheetError(f"{rows.place.sheet()}：roster_compiler 出错：{message.replace(csv_path, '名册')}")
        counted = re.fullmatch(r"(\d+) records: should be (\d+)", text)
        if line is None:
            faults.append(Fault(None, "count", f"{rows.place.sheet()}：" +
                                (say.record_count(*counted.groups()) if counted else text)))
            continue
        record = rows.records[int(line) - 2]
        if re.fullmatch(r"\d+ fields: should be \d+", text):
            continue  # a comma in a cell, named already
        said = say.compiler_fault(rows.place, text, row_of_line, record)
        field, said = said or ("score", f"{rows.place.row(record['row'])}：{text}")
        if not said_already(record, field):
            faults.append(Fault(record["row"], field + re.sub(r"\d+", "N", text.rsplit(": ", 1)[-1]), said))
    return faults


def unused_columns(grid, place, header_row, columns):
    """The columns headed like remarks or scores that the command leaves
    unused, with how many of their cells below the header row are filled."""
    used = set(columns.values())
    filled = {}
    for row, column in grid.cells:
        if row > header_row:
            filled[column] = filled.get(column, 0) + 1
    for column, heading in enumerate(place.headings):
        kind = heading_kind(heading)
        if column not in used and kind is not None:
            yield column, kind, filled.get(column, 0)


def write_atomically(path, text):
    directory = os.path.dirname(os.path.abspath(path))
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", newline="\n", dir=directory,
                                     delete=False, suffix=".part") as file:
        file.write(text)
    os.replace(file.name, path)


def parse_arguments(argv):
    parser = argparse.ArgumentParser(description="把 .xlsx、.xls、.ods 或 CSV 表格中的名册转为构建用的名册 CSV。")
    parser.add_argument("sheet_file", metavar="SHEET")
    parser.add_argument("output", metavar="OUTPUT.csv")
    for field, what in zip(RECORD_FIELDS, ("身份证号", "准考证号", "姓名", "成绩（数或「缺考」）")):
        parser.add_argument(f"--{field}", required=True, metavar="COLUMN", help=f"{what}所在的列：标题或列字母")
    annotation = parser.add_mutually_exclusive_group()
    annotation.add_argument("--annotation", metavar="COLUMN", help="注释所在的列（默认：标题为备注或加分的列）")
    annotation.add_argument("--no-annotation", action="store_true", help="不读注释")
    parser.add_argument("--sheet", help="工作表名称（默认：第一张）")
    parser.add_argument("--header-row", type=int, default=1, metavar="N", help="标题所在的行（默认：1）")
    parser.add_argument("--compiler", default=shlex.quote(str(DEFAULT_COMPILER)), metavar="COMMAND",
                        help="运行 roster_compiler 的命令（默认：build/ 中的）")
    return parser.parse_args(argv)


def choose_annotation(place, columns, unused):
    """The remarks column to take when none is named; refuses when a column
    with remarks would be left out unasked."""
    remarks = [(column, filled) for column, kind, filled in unused if kind == "remarks" and filled]
    if len(remarks) > 1:
        raise SheetError(say.remarks_to_choose(place, [column for column, _ in remarks]))
    if not remarks:
        return None
    column, filled = remarks[0]
    if not any(word in place.headings[column] for word in DEFAULT_REMARKS_HEADINGS):
        raise SheetError(say.remarks_unnamed(place, column, filled))
    return column


def convert(arguments):
    """The rows, their faults, and the notes and warnings to print."""
    try:
        grid, sheet_names = read_grid(arguments.sheet_file, arguments.sheet)
    except FileError as error:
        raise SheetError(f"{arguments.sheet_file}：{error}") from error
    place = say.Place(arguments.sheet_file, grid.sheet_name, headings_of(grid, arguments.header_row))
    if ",".join(place.headings[:4]) == HEADER:
        raise SheetError(say.already_a_roster(place))
    named = {field: getattr(arguments, field) for field in (*RECORD_FIELDS, "annotation")}
    columns = find_columns(grid, place, arguments.header_row, named, sheet_names)
    notes, warnings = [], []
    unused = list(unused_columns(grid, place, arguments.header_row, columns))
    if "annotation" not in columns and not arguments.no_annotation:
        remarks = choose_annotation(place, columns, unused)
        if remarks is not None:
            columns["annotation"] = remarks
            notes.append(say.default_annotation(place, remarks))
            unused = [entry for entry in unused if entry[0] != remarks]
    warnings += [say.unused_column(place, column, filled, kind) for column, kind, filled in unused if filled]
    rows = SheetRows(grid, place, arguments.header_row, columns)
    if rows.hidden_rows or rows.hidden_columns:
        warnings.append(say.hidden_read(place, rows.hidden_rows, rows.hidden_columns))
    faults = rows.faults + compiler_faults(shlex.split(arguments.compiler), rows)
    faults.sort(key=lambda fault: (fault.row is None, fault.row or 0))
    return rows, faults, notes, warnings


def listed_faults(faults):
    """The fault messages to print: a kind's first few, then how many more and where."""
    shown, held = [], {}
    for fault in faults:
        limit = 1 if fault.kind in LISTED_ONCE else LISTED_OF_A_KIND
        rest = held.setdefault(fault.kind, [])
        if sum(1 for other in shown if other.kind == fault.kind) < limit:
            shown.append(fault)
        else:
            rest.append(fault.row)
    return [fault.message for fault in shown] + [say.more_of_a_kind(len(rows), rows) for rows in held.values()
                                                 if rows]


def main(argv):
    arguments = parse_arguments(argv)
    try:
        rows, faults, notes, warnings = convert(arguments)
    except SheetError as error:
        print(error, file=sys.stderr)
        return 1
    for warning in warnings:
        print(warning, file=sys.stderr)
    if faults:
        for message in listed_faults(faults):
            print(message, file=sys.stderr)
        print(f"{arguments.sheet_file}：有 {len(faults)} 处错误，没有写出 {arguments.output}", file=sys.stderr)
        return 1
    try:
        write_atomically(arguments.output, "\n".join([HEADER, *(record["line"] for record in rows.records)]) + "\n")
    except OSError as error:
        print(f"无法写出 {arguments.output}：{error.strerror}", file=sys.stderr)
        return 1
    for note in notes:
        print(note)
    records = [(record["fields"][0], record["fields"][3]) for record in rows.records]
    print(f"{rows.place.sheet()} → {arguments.output}：{say.summary(records)}")
    rare = [(record["row"], record["fields"][2], outside_basic(record["fields"][2])) for record in rows.records]
    rare = [entry for entry in rare if entry[2]]
    if rare:
        print(say.rare_names(rare))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
