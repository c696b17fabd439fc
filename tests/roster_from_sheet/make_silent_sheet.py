"""Makes a sheet with what an import once lost without a word (a remarks
cell merged over two veterans; the remarks column left for the converter to
find), and the records the program must then find, with their score texts.

    make_silent_sheet.py --roster CSV --sheet OUT.xlsx --expected OUT.csv
"""

import argparse
import csv

from score_query.roster import read_roster
from sheet_maker import REMARKS, VETERAN, Sheet


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--roster", required=True)
    parser.add_argument("--sheet", required=True)
    parser.add_argument("--expected", required=True)
    args = parser.parse_args()
    records = read_roster(args.roster)
    sheet = Sheet(records)
    k = sheet.plain_pair()
    sheet.rows[k][REMARKS] = VETERAN
    sheet.merges.append((k, k + 1, REMARKS))
    sheet.write_xlsx(args.sheet)

    expected = [dict(records[j], score_text=records[j]["score_text"] + VETERAN) for j in (k, k + 1)]
    expected += [record for record in records if record["score_text"].split("  ")[1]]
    with open(args.expected, "w", encoding="utf-8", newline="") as file:
        writer = csv.DictWriter(file, fieldnames=list(records[0]), lineterminator="\n")
        writer.writeheader()
        writer.writerows(expected)


if __name__ == "__main__":
    main()
