#!/usr/bin/python3
"""Turns a roster kept in a spreadsheet (.xlsx, .xls or CSV) into the roster
CSV that the build compiles in.

In a sheet, scores are numbers, an absentee is the word 缺考 and the
annotation often has a column of its own; the CSV wants one score text, the
head and the annotation joined by exactly two spaces. Every row is checked by
roster_compiler itself, and nothing is written unless the whole sheet passes.

    roster_from_sheet.py SHEET OUTPUT.csv --id 身份证号 --ticket 准考证号 \\
        --name 姓名 --score 成绩 [--annotation 备注 | --no-annotation] \\
        [--sheet NAME] [--header-row N] [--compiler COMMAND]

A column is named by its heading in the header row or by its letter (A, B, ...).
Without --annotation, a column headed 备注 or 加分 holds the annotations.
"""

import argparse
import datetime
import os
import re
import shlex
import subprocess
import sys
import tempfile
from pathlib import Path

from openpyxl.utils import column_index_from_string

import sheet_messages as say
from cell_text import displayed_text, is_number, shows_its_value, value_text
from sheet_files import FileError, read_grid

HEADER = "id_number,ticket_number,name,score_text"
HEAD_SEPARATOR = "  "
RECORD_FIELDS = ("id", "ticket", "name", "score")
REMARKS_HEADINGS = ("备注", "加分", "附注", "注释", "说明")
SCORE_HEADINGS = ("成绩", "分数", "得分", "总分")
HEADER_SEARCH_ROWS = 20
DEFAULT_COMPILER = Path(__file__).resolve().parents[2] / "build/tools/roster_compiler/roster_compiler"


class SheetError(Exception):
    pass


def headings_of(grid, row):
    return [value_text(cell.value).strip() for cell in grid.rows[row - 1]] if row <= len(grid.rows) else []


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
        guess = next((row for row in range(1, min(len(grid.rows), HEADER_SEARCH_ROWS) + 1)
                      if row != header_row and all(name in headings_of(grid, row) or
                                                   re.fullmatch(r"[A-Z]{1,3}", name) for name in wanted)), None)
        raise SheetError(say.header_not_found(place, header_row, missing, headings, guess, sheet_names))
    return columns


def one_line(text):
    return text.replace("\r\n", "↵").replace("\n", "↵").replace("\r", "↵")


def heading_kind(heading):
    if any(word in heading for word in REMARKS_HEADINGS):
        return "remarks"
    if any(word in heading for word in SCORE_HEADINGS):
        return "score"
    return None


class SheetRows:
    """The sheet's records as CSV lines, with their rows and cells, and the
    faults and warnings found on the way."""

    def __init__(self, grid, place, header_row, columns):
        self.place = place
        self.columns = columns
        self.records, self.faults = [], []
        self.first_row_of_id = {}
        for row in range(header_row + 1, len(grid.rows) + 1):
            cells = {field: grid.cell(row, column) for field, column in columns.items()}
            # Formatted but empty rows are common at the end of a sheet.
            if all(cell.value is None for cell in cells.values()):
                continue
            self.add(row, cells)

    def fault(self, row, message):
        self.faults.append((row, message))

    def add(self, row, cells):
        shown = {field: (self.columns[field], one_line(displayed_text(cell.value, cell.number_format)
                                                        or value_text(cell.value)))
                 for field, cell in cells.items()}
        shown.setdefault("annotation", (None, ""))
        self.check_numbers(row, cells)
        score = value_text(cells["score"].value)
        annotation = value_text(cells["annotation"].value) if "annotation" in cells else ""
        fields = [value_text(cells[field].value) for field in ("id", "ticket", "name")] + [
            score + HEAD_SEPARATOR + annotation]
        for field in ("id", "ticket", "name", "score", "annotation"):
            column, text = shown[field]
            if column is not None and re.search(r"[\r\n,]", value_text(cells[field].value)):
                self.fault(row, say.comma_or_line_break(self.place, row, column, text))
        self.check_names(row, fields[0], fields[2])
        # Kept to one line, so that the compiler's line numbers still map to records.
        line = re.sub(r"[\r\n]", " ", ",".join(fields))
        self.records.append({"row": row, "cells": shown, "line": line, "fields": fields})

    def check_numbers(self, row, cells):
        for field in ("id", "ticket"):
            cell = cells[field]
            if not is_number(cell.value):
                continue
            if field == "id":
                self.fault(row, say.number_id(self.place, row, self.columns[field]))
                continue
            shown_text = displayed_text(cell.value, cell.number_format)
            if shown_text != value_text(cell.value):
                self.fault(row, say.number_shown_otherwise(self.place, row, self.columns[field], shown_text,
                                                           value_text(cell.value)))
            elif len(shown_text) < 10:
                self.fault(row, say.short_number_ticket(self.place, row, self.columns[field], shown_text))
        score = cells["score"]
        if isinstance(score.value, (datetime.date, datetime.time, datetime.timedelta)):
            self.fault(row, say.score_as_date(self.place, row, self.columns["score"], value_text(score.value),
                                              score.number_format))
        elif is_number(score.value) and not shows_its_value(score.value, score.number_format):
            self.fault(row, say.score_shown_otherwise(self.place, row, self.columns["score"],
                                                      displayed_text(score.value, score.number_format),
                                                      value_text(score.value), score.number_format))

    def check_names(self, row, id_number, name):
        first = self.first_row_of_id.setdefault(id_number, (row, name))
        if first[1] != name:
            self.fault(row, say.two_names(self.place, row, self.columns["name"], first[0], first[1], name))


def compiler_faults(compiler, rows):
    """Runs roster_compiler on the rows; returns its faults as (sheet row or
    None, message) in the office's words."""
    def row_of_line(line):
        return rows.records[line - 2]["row"]

    with tempfile.TemporaryDirectory() as scratch:
        csv_path = os.path.join(scratch, "roster.csv")
        with open(csv_path, "w", encoding="utf-8", newline="\n") as file:
            file.write("\n".join([HEADER, *(record["line"] for record in rows.records)]) + "\n")
        try:
            result = subprocess.run([*compiler, csv_path, os.path.join(scratch, "rows.cpp")],
                                    capture_output=True, text=True, encoding="utf-8")
        except OSError as error:
            raise SheetError(f"无法运行 roster_compiler（{shlex.join(compiler)}）：{error}") from error
    if result.returncode == 0:
        return []
    faults = []
    located = re.compile(re.escape(csv_path) + r"(?::(\d+))?: (.*)")
    for message in result.stderr.splitlines():
        match = located.fullmatch(message)
        if not match:
            raise SheetError(f"roster_compiler 出错：{result.stderr.strip()}")
        line, text = match.groups()
        counted = re.fullmatch(r"(\d+) records: should be (\d+)", text)
        if line is None:
            faults.append((None, f"{rows.place.sheet()}：" + (say.record_count(*counted.groups()) if counted else text)))
            continue
        record = rows.records[int(line) - 2]
        if re.fullmatch(r"\d+ fields: should be \d+", text):
            continue  # a comma in a cell, reported already
        said = say.compiler_fault(rows.place, text, row_of_line, record)
        faults.append((record["row"], said or f"{rows.place.row(record['row'])}：{text}"))
    return faults


def unused_columns(grid, place, header_row, columns):
    """The columns headed like remarks or scores that the command leaves
    unused, with how many of their cells below the header row are filled."""
    used = set(columns.values())
    for column, heading in enumerate(place.headings):
        kind = heading_kind(heading)
        if column in used or kind is None:
            continue
        filled = sum(1 for row in range(header_row + 1, len(grid.rows) + 1)
                     if grid.cell(row, column).value not in (None, ""))
        yield column, kind, filled


def write_atomically(path, text):
    directory = os.path.dirname(os.path.abspath(path))
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", newline="\n", dir=directory,
                                     delete=False, suffix=".part") as file:
        file.write(text)
    os.replace(file.name, path)


def parse_arguments(argv):
    parser = argparse.ArgumentParser(description="把 .xlsx、.xls 或 CSV 表格中的名册转为构建用的名册 CSV。")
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


def convert(arguments):
    """The rows, their faults, and the notes and warnings to print."""
    try:
        grid, sheet_names = read_grid(arguments.sheet_file, arguments.sheet)
    except FileError as error:
        raise SheetError(f"{arguments.sheet_file}：{error}") from error
    place = say.Place(arguments.sheet_file, grid.sheet_name, headings_of(grid, arguments.header_row))
    named = {field: getattr(arguments, field) for field in (*RECORD_FIELDS, "annotation")}
    columns = find_columns(grid, place, arguments.header_row, named, sheet_names)
    notes, warnings = [], []
    unused = list(unused_columns(grid, place, arguments.header_row, columns))
    if "annotation" not in columns and not arguments.no_annotation:
        remarks = [column for column, kind, _ in unused
                   if kind == "remarks" and any(word in place.headings[column] for word in ("备注", "加分"))]
        if len(remarks) == 1:
            columns["annotation"] = remarks[0]
            notes.append(say.default_annotation(place, remarks[0]))
            unused = [entry for entry in unused if entry[0] != remarks[0]]
    warnings += [say.unused_column(place, column, filled, kind) for column, kind, filled in unused if filled]
    rows = SheetRows(grid, place, arguments.header_row, columns)
    faults = rows.faults + compiler_faults(shlex.split(arguments.compiler), rows)
    faults.sort(key=lambda fault: (fault[0] is None, fault[0] or 0))
    return rows, faults, notes, warnings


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
        for _, message in faults:
            print(message, file=sys.stderr)
        print(f"{arguments.sheet_file}：有 {len(faults)} 处错误，没有写出 {arguments.output}", file=sys.stderr)
        return 1
    write_atomically(arguments.output, "\n".join([HEADER, *(record["line"] for record in rows.records)]) + "\n")
    for note in notes:
        print(note)
    records = [(record["fields"][0], record["fields"][3]) for record in rows.records]
    print(f"{rows.place.sheet()} → {arguments.output}：{say.summary(records)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
