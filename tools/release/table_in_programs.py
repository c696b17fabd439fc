#!/usr/bin/python3
"""Checks that the sealed table roster_sealer wrote stands byte for byte in
each given program file: a file as it is, a member of a zip as ZIP:MEMBER.

    table_in_programs.py SEALED_CPP PROGRAM...

Prints the table's size and its salt; exits 1 naming each program without it."""

import re
import sys
import zipfile


def byte_list(text):
    return bytes(int(byte, 16) for byte in re.findall(r"0x([0-9a-f]{2}),", text))


def read_table(path):
    with open(path, encoding="ascii") as source:
        text = source.read()
    entries = byte_list(re.search(r"kEntries\[\] = \{\n(.*?)\n\};", text, re.S).group(1))
    salt = byte_list(re.search(r"kBuiltInRoster = \{\n    \{(.*?)\},", text).group(1))
    return entries, salt


def program_bytes(name):
    if ".zip:" in name:
        archive, member = name.split(".zip:", 1)
        with zipfile.ZipFile(archive + ".zip") as program_zip:
            return program_zip.read(member)
    with open(name, "rb") as program:
        return program.read()


def main():
    entries, salt = read_table(sys.argv[1])
    missing = [name for name in sys.argv[2:] if entries not in program_bytes(name) or salt not in program_bytes(name)]
    for name in missing:
        print(f"{name}: the sealed table is not in it verbatim", file=sys.stderr)
    print(f"{len(entries)} bytes of table, salt {salt.hex()}")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
