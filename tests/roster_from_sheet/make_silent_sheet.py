"""Makes a sheet with what an import once lost without a word (a remarks
cell merged over two veterans; the remarks column left for the converter to
find) and names with ideographs beyond the Basic Multilingual Plane and in
Extension A, and the records the program must then find, with their texts.

    make_silent_sheet.py --roster CSV --sheet OUT.xlsx --expected OUT.csv
"""

import argparse
import csv

from score_query.roster import read_roster
from sheet_maker import NAME, REMARKS, VETERAN, Sheet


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
    rare = {j: name for j, name in zip((k + 2, k + 3), ("\U00020BB7" + records[k + 2]["name"][1:],
                                                        records[k + 3]["name"][:1] + "\u4DAE"))}
    for j, name in rare.items():
        sheet.rows[j][NAME] = name
    sheet.write_xlsx(args.sheet)

    expected = [dict(records[j], score_text=records[j]["score_text"] + VETERAN) for j in (k, k + 1)]
    expected += [dict(records[j], name=name) for j, name in rare.items()]
    expected += [record for record in records if record["score_text"].split("  ")[1]]
    with open(args.expected, "w", encoding="utf-8", newline="") as file:
        writer = csv.DictWriter(file, fieldnames=list(records[0]), lineterminator="\n")
        writer.writeheader()
        writer.writerows(expected)


if __name__ == "__main__":
    main()
