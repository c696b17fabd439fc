"""A seeded mutation run of tools/roster_from_sheet over the roster as .xlsx,
.xls, .ods and CSV: cells given values and formats whose shown text is written
here by hand, cells written straight into the XML, sheets stated far larger
than they are, CSV in other encodings and separators, XML and bytes garbled.
No file may end in a traceback, a file the converter accepts must give
records that are the cells' shown texts, and a sheet only stated large must
be accepted.

    fuzz_roster_from_sheet.py --converter PATH --roster CSV [--cases N] [--seed S] [--only K] -- COMPILER...
"""

import argparse
import contextlib
import importlib.util
import csv
import io
import os
import random
import re
import shlex
import sys
import tempfile
import traceback
import zipfile

from score_query.roster import read_roster
from score_query.test_driver import Skipped, run_main

from fuzz_mutants import (ANY, REFUSED, TEXT_ENCODINGS, TEXT_SEPARATORS, garbled_ods, ods_cells, shown_numeral,
                          xml_cells)
from sheet_maker import ID, NAME, SCORE, TICKET, XLS_ERROR_CODES, Sheet, rezipped

# (value, number format, what a spreadsheet shows), as Excel displays them.
SHOWN_SCORES = [
    (78.8, "General", "78.8"), (30.1 + 0.1, "General", "30.2"), (60.1 + 4.8, "0.0", "64.9"),
    (78.85, "0.0", "78.9"), (78.84, "0.0", "78.8"), (78.8, "0.00", "78.80"), (60, "0.0", "60.0"),
    (60.0, "General", "60"), (5, "0", "5"), (78.8, "0", "79"), (78.8, '"缺考"', "缺考"), (78.8, "\\缺\\考", "缺考"),
    (78.8, ";;;", ""), (78.8, '"0"', "0"), (78.8, '[>=60]"及格";"不及格"', "及格"),
    (45.2, '[<60]"不及格";0.0', "不及格"), (78.8, '[<60]"不及格";0.0', "78.8"), (61, "yyyy-mm-dd", "1900-03-01"),
    (78.8, "0.0_ ", "78.8"), (78.8, "[Red]0.0", "78.8"), (0.788, "0.0%", "78.8%"), (78.8, "#,##0.0", "78.8"),
    (0, '0.0;-0.0;"缺考"', "缺考"), (78.8, "0.0;-0.0;0", "78.8"), (-7.5, "0.0;0.0", "7.5"), (78.8, "G/通用格式", "78.8"),
    (78.8, '0.0"分"', "78.8分"), (78.8, "00.0", "78.8"), (7.8, "00.0", "07.8"), (78.8, "0.0E+00", "7.9E+01"),
    ("缺考", "General", "缺考"), ("缺考", ";;;", ""), ("78.8", "@", "78.8"), ("78.8", '"第"@', "第78.8"),
    (78.8, "@", "78.8"), (31, "d", "31"), (60, "yyyy-mm-dd", "1900-02-29"), (78.8, "##0.0E+0", "78.8E+0"),
    (78.8, "*-0.0", REFUSED), (78.8, "[红色]0.0", "78.8"), (True, "General", "TRUE"),
]
SHOWN_TICKETS = [
    (lambda t: t, "@", lambda t: t), (lambda t: t, ";;;", lambda t: ""), (lambda t: int(t), "0000000000", lambda t: t),
    (lambda t: int(t), "0", lambda t: str(int(t))), (lambda t: int(t) + 0.5, "0", lambda t: str(int(t) + 1)),
    (lambda t: int(t), "@", lambda t: str(int(t))),
]
# Pieces of number formats, joined at random: the shown text is not known here,
# but a score cell keeps its own value, so an accepted file must keep the score.
FORMAT_PIECES = ["0", "#", "?", ".", ",", "%", "E+", "E-", '"x"', '"', "\\", "\\缺", "_)", "* ", "[", "]", "[>=60]",
                 "[<0]", "[Red]", "[$¥-804]", ";", "@", "General", "yyyy", "mm", "dd", "h", "ss", "AM/PM", "/", " ",
                 "[h]", "[DBNum1]", "G/通用格式", "分", "0.0", "#,##0", "[>=1e999]", "# ?/?", "*-", "[红色]", "[>=60 ]",
                 "##0.0E+0", "aaaa", "[$-F800]", "e", "B2", "[=78.8]", "0.0;"]
CSV_TEXTS = ["78.8", "78.80", " 78.8", "78.8\u00a0", "7 8", "1_0", "缺考 ", "9.90521E+17", "60", "060", "#DIV/0!",
             "", "\x0b", "\u2028", "王\u3000明", "\ufeff60", '"', '"78.8"', "王,明", "1e999", "Ⅻ", "𠮷", "-0", "+78.8",
             "７８.８", "78.8e0", "TRUE", "=1+1", "78;8", "7\t8", "王\x00明"]


def csv_field(text, separator=","):
    """What a CSV line holding the text as a field says it is; ANY when the text is more than one field."""
    records = list(csv.reader(io.StringIO(text, newline=""), delimiter=separator))
    return records[0][0] if len(records) == 1 and len(records[0]) == 1 else ANY


class Mutant:
    """One file to convert, what an accepted conversion must give for some
    records, and whether it must be accepted."""

    def __init__(self, kind, data, expected, must_accept=False):
        self.kind, self.data, self.expected = kind, data, expected  # expected: {record: {field: text}}
        self.must_accept = must_accept


def sheet_bytes(sheet, kind, encoding="utf-8"):
    with tempfile.TemporaryDirectory() as scratch:
        path = os.path.join(scratch, "sheet")
        if kind == "csv":
            sheet.write_csv(path, encoding)
        else:
            getattr(sheet, f"write_{kind}")(path)
        with open(path, "rb") as file:
            return file.read()


def cell_mutant(rng, records, kind):
    """Records given values and formats from the tables of shown texts."""
    sheet = Sheet(records)
    encoding = "utf-8"
    if kind == "csv":
        encoding, sheet.separator = rng.choice(TEXT_ENCODINGS), rng.choice(TEXT_SEPARATORS)
    if kind == "ods":
        expected = ods_cells(rng, sheet, records)
        return Mutant(kind, sheet_bytes(sheet, kind), expected)
    expected = {}
    for k in rng.sample(range(len(records)), rng.randint(1, 3)):
        if kind == "csv" or rng.random() < 0.3:
            field, column = rng.choice([("score", SCORE), ("name", NAME), ("ticket", TICKET), ("id", ID)])
            # A workbook cannot hold the C0 controls at all.
            text = rng.choice(CSV_TEXTS if kind == "csv" else [t for t in CSV_TEXTS if not re.search(r"[\x00-\x1f]", t)])
            sheet.rows[k][column] = text if kind == "csv" else (text or None)
            expected[k] = {field: csv_field(text, sheet.separator) if kind == "csv" else text}
        elif rng.random() < 0.1:
            sheet.errors[(k, SCORE)] = rng.choice(list(XLS_ERROR_CODES))
            expected[k] = {"score": REFUSED}
        elif rng.random() < 0.3:
            sheet.formats[(k, SCORE)] = "".join(rng.choice(FORMAT_PIECES) for _ in range(rng.randint(1, 6)))
        elif rng.random() < 0.7:
            value, number_format, shown = rng.choice(SHOWN_SCORES)
            sheet.rows[k][SCORE] = value
            sheet.formats[(k, SCORE)] = number_format
            expected[k] = {"score": shown if shown is REFUSED else shown_numeral(shown)}
        else:
            value, number_format, shown = rng.choice(SHOWN_TICKETS)
            ticket = records[k]["ticket_number"]
            sheet.rows[k][TICKET] = value(ticket)
            sheet.formats[(k, TICKET)] = number_format
            expected[k] = {"ticket": shown(ticket)}
    return Mutant(kind, sheet_bytes(sheet, kind, encoding), expected)


def garbled_xml(rng, data):
    """The .xlsx with one part's XML cut, repeated or given junk."""
    names = [name for name in zipfile.ZipFile(io.BytesIO(data)).namelist() if name.endswith((".xml", ".rels"))]
    target_name = rng.choice(names)

    def change(name, part):
        if name == target_name and part:
            start = rng.randrange(len(part))
            end = min(len(part), start + rng.randint(1, 200))
            junk = rng.choice([b"", part[start:end] * 2, b'<c r="XFD1048576" s="9999"><v>1e999</v></c>',
                               b' s="4096"', b"<v>1_0</v>", b'"', b"<row r=\"0\">", rng.randbytes(8),
                               b'<c r="E5" t="d"><v>2019-07-01T08:00:00</v></c>', b' t="b"', b' t="e"',
                               b' t="s"', '<c r="B9" t="inlineStr"><is><t>王明</t></is></c>'.encode()])
            part = part[:start] + junk + part[end:]
        return part
    return rezipped(data, change)


def garbled_bytes(rng, data):
    data = bytearray(data)
    for _ in range(rng.randint(1, 8)):
        choice = rng.random()
        if choice < 0.6 and data:
            data[rng.randrange(len(data))] = rng.randrange(256)
        elif choice < 0.8:
            del data[rng.randrange(len(data) + 1):][:rng.randint(1, 4096)]
        else:
            position = rng.randrange(len(data) + 1)
            data[position:position] = rng.randbytes(rng.randint(1, 64))
    return bytes(data)


def convert(converter, compiler, mutant, scratch):
    """Runs the converter in this process: (exit status, what it said, the written CSV or None)."""
    sheet_path = os.path.join(scratch, "sheet." + mutant.kind)
    output = os.path.join(scratch, "out.csv")
    with open(sheet_path, "wb") as file:
        file.write(mutant.data)
    if os.path.exists(output):
        os.remove(output)
    said = io.StringIO()
    arguments = [sheet_path, output, "--id", "身份证号", "--ticket", "准考证号", "--name", "姓名", "--score", "成绩",
                 "--annotation", "备注", "--compiler", shlex.join(compiler)]
    with contextlib.redirect_stdout(said), contextlib.redirect_stderr(said):
        status = converter.main(arguments)
    written = None
    if status == 0:
        with open(output, encoding="utf-8", newline="") as file:
            written = list(csv.DictReader(file))
    return status, said.getvalue(), written


FIELD_COLUMNS = {"id": "id_number", "ticket": "ticket_number", "name": "name", "score": "score_text"}


def accepted_faults(mutant, records, written):
    """How an accepted conversion's records differ from what the cells show."""
    faults = []
    if len(written) != len(records):
        return [f"{len(written)} records written"]
    for k, record in enumerate(written):
        for field, column in FIELD_COLUMNS.items():
            got = record[column].split("  ")[0] if field == "score" else record[column]
            want = mutant.expected.get(k, {}).get(field)
            if want is None:
                want = records[k][column].split("  ")[0] if field == "score" else records[k][column]
            if want is REFUSED:
                faults.append(f"record {k} {field}: wrote {got!r} from a cell that must be refused")
            elif want is not ANY and got != want:
                faults.append(f"record {k} {field}: wrote {got!r}, the cell shows {want!r}")
    return faults


def mutant_of(rng, records, clean):
    """How the case's file is made, and the file."""
    kind = rng.choice(("xlsx", "xlsx", "xls", "csv", "ods"))
    garbled = "xml" if kind in ("xlsx", "ods") else "bytes"
    how = rng.choice(("cells", "xml cells" if kind == "xlsx" else "cells", garbled, "bytes"))
    if how == "cells":
        return how, cell_mutant(rng, records, kind)
    if how == "xml cells":
        sheet = Sheet(records)
        expected, must_accept = xml_cells(rng, sheet, clean[kind])
        return how, Mutant(kind, sheet_bytes(sheet, kind), expected, must_accept)
    if how == "xml":
        garble = garbled_ods if kind == "ods" and rng.random() < 0.5 else garbled_xml
        return how, Mutant(kind, garble(rng, clean[kind]), {})
    encoding = rng.choice(TEXT_ENCODINGS) if kind == "csv" else "utf-8"
    if (kind, encoding) not in clean:
        clean[(kind, encoding)] = sheet_bytes(Sheet(records), kind, encoding)
    return how, Mutant(kind, garbled_bytes(rng, clean[(kind, encoding)]), {})


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--converter", required=True)
    parser.add_argument("--roster", required=True)
    parser.add_argument("--cases", type=int, default=700)
    parser.add_argument("--seed", type=int, default=30)
    parser.add_argument("--only", type=int, help="run this case alone and keep its file")
    parser.add_argument("compiler", nargs="+")
    args = parser.parse_args()
    missing = [name for name in ("openpyxl", "xlwt") if importlib.util.find_spec(name) is None]
    if missing:
        raise Skipped(f"{' and '.join(missing)} not importable by {sys.executable}")
    sys.path.insert(0, os.path.dirname(os.path.abspath(args.converter)))
    import roster_from_sheet as converter

    records = read_roster(args.roster)
    clean = {kind: sheet_bytes(Sheet(records), kind) for kind in ("xlsx", "xls", "csv", "ods")}
    failures = 0
    cases = [args.only] if args.only is not None else range(args.cases)
    with tempfile.TemporaryDirectory() as scratch:
        for case in cases:
            rng = random.Random(f"{args.seed}:{case}")
            how, mutant = mutant_of(rng, records, clean)
            kind = mutant.kind
            try:
                status, said, written = convert(converter, args.compiler, mutant, scratch)
            except BaseException:  # anything escaping the converter is the fault looked for
                status, said, written = None, traceback.format_exc(), None
            faults = []
            if status not in (0, 1) or "Traceback" in said:
                faults.append(f"exit {status}:\n{said}")
            elif mutant.must_accept and status != 0:
                faults.append(f"refused a sheet only stated large:\n{said}")
            elif written is not None and how in ("cells", "xml cells"):
                faults += accepted_faults(mutant, records, written)
            if faults:
                failures += 1
                print(f"case {case} ({kind}, {how}; rerun with --only {case}):", *faults, sep="\n  ")
            if args.only is not None:
                kept = os.path.join(os.getcwd(), f"fuzz_case_{case}.{kind}")
                with open(kept, "wb") as file:
                    file.write(mutant.data)
                print(f"case {case}: exit {status}; file kept as {kept}\n{said}")
    print(f"{len(cases)} cases, seed {args.seed}: {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    run_main(main)
