#!/usr/bin/python3
"""Checks each package of a release as it would be installed: the .deb, the
zip and the installer (which 7-Zip unpacks: it is compressed whole, so its raw
bytes show nothing) are unpacked, and in each

- the program holds the sealed table roster_sealer wrote, byte for byte, with
  its salt, followed by the cost it was sealed at;
- that cost is the table's, and the release cost or above (--any-cost: any,
  for a test of the release);
- no file holds a roster text (tests/sealed/tst_artefact_scan.py's rule);
- a program for release is not marked as a test build.

    check_packages.py --table SEALED_CPP --roster CSV --control CLEAR_LIBRARY
                      [--any-cost] PACKAGE...

Prints a line for each package; exits 1 naming each fault."""

import argparse
import io
import os
import re
import struct
import subprocess
import sys
import tarfile
import tempfile
import zipfile

# The scan's rule and the package it imports, found from here as an authority runs it: no PYTHONPATH.
SOURCE_ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path[:0] = [os.path.join(SOURCE_ROOT, "tests", "sealed"), os.path.join(SOURCE_ROOT, "tools", "pylib")]
from tst_artefact_scan import hits_in, needles_of  # noqa: E402

PROGRAM_NAMES = ("yanyuan-score-query", "yanyuan-score-query.exe")
RELEASE_COST = (3, 128)


def byte_list(text):
    return bytes(int(byte, 16) for byte in re.findall(r"0x([0-9a-f]{2}),", text))


def read_table(path):
    """The entries, the salt and the cost (passes, MiB) of a sealed table."""
    with open(path, encoding="ascii") as source:
        text = source.read()
    entries = byte_list(re.search(r"kEntries\[\] = \{\n(.*?)\n\};", text, re.S).group(1))
    roster = re.search(r"kBuiltInRoster = \{\n    \{(.*?)\},\n    \{([0-9]+), ([0-9]+)\},", text)
    return entries, byte_list(roster.group(1)), (int(roster.group(2)), int(roster.group(3)))


def deb_members(path, _scratch):
    data = subprocess.run(["dpkg-deb", "--fsys-tarfile", path], capture_output=True, check=True).stdout
    with tarfile.open(fileobj=io.BytesIO(data)) as archive:
        for member in archive.getmembers():
            if member.isfile():
                yield member.name, archive.extractfile(member).read()


def zip_members(path, _scratch):
    with zipfile.ZipFile(path) as archive:
        for member in archive.infolist():
            if not member.is_dir():
                yield member.filename, archive.read(member)


def installer_members(path, scratch):
    unpacked = os.path.join(scratch, "installer")
    result = subprocess.run(["7z", "x", "-y", f"-o{unpacked}", path], capture_output=True, text=True)
    if result.returncode != 0:
        raise ValueError(f"7-Zip cannot unpack it: {result.stdout[-400:]}{result.stderr[-400:]}")
    for folder, _, files in os.walk(unpacked):
        for name in files:
            with open(os.path.join(folder, name), "rb") as member:
                yield os.path.relpath(os.path.join(folder, name), unpacked), member.read()


UNPACKERS = {".deb": deb_members, ".zip": zip_members, ".exe": installer_members}


def cost_after(program, salt):
    """The cost stored right after the salt in the program: the built table's own."""
    at = program.find(salt)
    if at < 0 or program.find(salt, at + 1) >= 0:
        return None
    return struct.unpack_from("<II", program, at + len(salt))


def faults_of(path, table, needles, any_cost):
    entries, salt, table_cost = table
    unpack = UNPACKERS.get(os.path.splitext(path)[1])
    if unpack is None:
        return ["not a .deb, .zip or installer .exe"]
    lengths = sorted({len(needle) for needle in needles})
    faults, programs = [], []
    with tempfile.TemporaryDirectory(prefix="release-check-") as scratch:
        try:
            members = list(unpack(path, scratch))
        except (ValueError, OSError, subprocess.CalledProcessError, tarfile.TarError, zipfile.BadZipFile) as error:
            return [f"not unpacked: {error}"]
    for name, data in members:
        if os.path.basename(name) in PROGRAM_NAMES:
            programs.append((name, data))
        faults += [f"{name}: roster text, {kind} {text!r} in {encoding}"
                   for kind, text, encoding in hits_in(data, needles, lengths)]
    if len(programs) != 1:
        return [f"holds {len(programs)} programs, not one"] + faults
    name, program = programs[0]
    if entries not in program:
        faults.insert(0, f"{name}: the sealed table is not in it verbatim")
    cost = cost_after(program, salt)
    if cost is None:
        faults.insert(0, f"{name}: the table's salt is not in it once")
    elif cost != table_cost:
        faults.insert(0, f"{name}: sealed at {cost[0]}:{cost[1]}, not at the table's {table_cost[0]}:{table_cost[1]}")
    elif not any_cost and (cost[0] < RELEASE_COST[0] or cost[1] < RELEASE_COST[1]):
        faults.insert(0, f"{name}: sealed at {cost[0]}:{cost[1]}, below the release cost "
                         f"{RELEASE_COST[0]}:{RELEASE_COST[1]}")
    if not any_cost and "TEST-ONLY".encode("utf-16-le") in program:
        faults.insert(0, f"{name}: marked as a test build")
    return faults


def main():
    parser = argparse.ArgumentParser()
    for option in ("--table", "--roster", "--control"):
        parser.add_argument(option, required=True)
    parser.add_argument("--any-cost", action="store_true")
    parser.add_argument("packages", nargs="+")
    arguments = parser.parse_args()

    table = read_table(arguments.table)
    needles = needles_of(arguments.roster)
    with open(arguments.control, "rb") as control:
        if not hits_in(control.read(), needles, sorted({len(needle) for needle in needles})):
            sys.exit(f"the scan finds no roster text in the clear control {arguments.control}")
    failed = False
    for path in arguments.packages:
        faults = faults_of(path, table, needles, arguments.any_cost)
        if faults:
            failed = True
            print(f"{path}: {len(faults)} fault(s):", *faults[:20], sep="\n  ", file=sys.stderr)
        else:
            print(f"{os.path.basename(path)}: the table at {table[2][0]}:{table[2][1]}, no roster text")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
