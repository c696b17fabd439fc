"""The roster the program has built in, read from the CSV file it was built
from, and the records of each kind that the tests type."""

import csv

ID_CHECK_WEIGHTS = (7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2)


def id_check_character(first17):
    """The check character of GB 11643 (ISO 7064 MOD 11-2) for an ID number's first 17 digits."""
    return "10X98765432"[sum(int(digit) * weight for digit, weight in zip(first17, ID_CHECK_WEIGHTS)) % 11]


def read_roster(path):
    """The roster's records, as the candidates would type them."""
    with open(path, encoding="utf-8-sig", newline="") as file:
        return list(csv.DictReader(file))


def records_of_each_kind(records):
    """The first record and, where the roster holds one, the first annotated
    record, absentee and ID number with a letter; a kind it lacks is None."""
    def first(condition):
        return next((record for record in records if condition(record)), None)

    return {
        "first": records[0],
        "annotated": first(lambda record: record["score_text"].split("  ")[1]),
        "absentee": first(lambda record: record["score_text"].startswith("缺考")),
        "letter in the ID": first(lambda record: not record["id_number"].isdigit()),
    }


def mismatched_pair(first, second):
    """An ID number and a ticket number of two different records: a miss."""
    return first["id_number"], second["ticket_number"]
