#!/usr/bin/python3
"""Prints the one-line summary of a roster CSV that roster_from_sheet prints
after a conversion: records, absentees, annotated records by annotation, and
ID numbers with two tickets.

    roster_summary.py ROSTER.csv
"""

import csv
import sys

import sheet_messages as say


def main(argv):
    if len(argv) != 1:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    try:
        with open(argv[0], encoding="utf-8-sig", newline="") as file:
            records = [(record["id_number"], record["score_text"]) for record in csv.DictReader(file)]
    except (OSError, UnicodeDecodeError, KeyError) as error:
        print(f"{argv[0]}：无法读取名册：{error}", file=sys.stderr)
        return 1
    print(f"{argv[0]}：{say.summary(records)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
