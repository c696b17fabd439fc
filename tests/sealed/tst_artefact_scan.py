"""Scans a built program, Debian package or zip for the texts of the roster
it was built from, in UTF-8, UTF-16LE and UTF-16BE. Every ID number and
ticket number is searched; of the names only those of three or more
characters, and of the score texts only the annotated ones (eight or more
characters): a two-character name or a bare "78.8  " is a few bytes that any
large file may hold by chance.

  tst_artefact_scan.py --roster CSV --control CLEAR_LIBRARY
      (--program FILE | --zip FILE | --cpack CPACK --build-dir DIR)

The control, the clear roster library built from the same CSV, must show
hits, so that a scan that finds nothing has really looked. Exits 77 when the
artefact has not been built in this tree."""

import argparse
import csv
import glob
import io
import os
import re
import subprocess
import sys
import tarfile
import tempfile
import zipfile

from score_query.test_driver import Skipped, run_main

ROSTER_CHARACTERS = re.compile("[0-9X. \u4e00-\u9fff]{3,}")


def needles_of(roster_path):
    """Searched text -> what it is, by the rule of the module's docstring."""
    needles = {}
    with open(roster_path, encoding="utf-8-sig", newline="") as roster:
        for record in csv.DictReader(roster):
            needles[record["id_number"]] = "ID number"
            needles[record["ticket_number"]] = "ticket number"
            if len(record["name"]) >= 3:
                needles[record["name"]] = "name"
            if len(record["score_text"]) >= 8:
                needles[record["score_text"]] = "score text"
    return needles


def decoded_views(data):
    """The bytes read as each encoding, at both alignments of the UTF-16 ones;
    undecodable bytes become one character each, so no text is lost to them."""
    yield "UTF-8", data.decode("utf-8", errors="replace")
    for name, codec in (("UTF-16LE", "utf-16-le"), ("UTF-16BE", "utf-16-be")):
        for offset in (0, 1):
            chunk = data[offset:]
            yield name, chunk[:len(chunk) - len(chunk) % 2].decode(codec, errors="surrogatepass")


def hits_in(data, needles, lengths):
    found = set()
    for encoding, text in decoded_views(data):
        for run in ROSTER_CHARACTERS.finditer(text):
            run_text = run.group()
            for start in range(len(run_text)):
                for length in lengths:
                    piece = run_text[start:start + length]
                    if len(piece) == length and piece in needles:
                        found.add((needles[piece], piece, encoding))
    return found


def members_of_deb(cpack, build_dir, scratch):
    result = subprocess.run([cpack, "--config", f"{build_dir}/CPackConfig.cmake", "-B", scratch],
                            capture_output=True, text=True, timeout=300)
    packages = glob.glob(f"{scratch}/*.deb")
    if result.returncode != 0 or len(packages) != 1:
        sys.exit(f"cpack made {packages}:\n{result.stdout}{result.stderr}")
    data = subprocess.run(["dpkg-deb", "--fsys-tarfile", packages[0]], capture_output=True, check=True).stdout
    with tarfile.open(fileobj=io.BytesIO(data)) as archive:
        for member in archive.getmembers():
            if member.isfile():
                yield f"{os.path.basename(packages[0])}:{member.name}", archive.extractfile(member).read()


def members_of_zip(path):
    with zipfile.ZipFile(path) as archive:
        for member in archive.infolist():
            if not member.is_dir():
                yield f"{os.path.basename(path)}:{member.filename}", archive.read(member)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--roster", required=True)
    parser.add_argument("--control", required=True)
    artefact = parser.add_mutually_exclusive_group(required=True)
    artefact.add_argument("--program")
    artefact.add_argument("--zip")
    artefact.add_argument("--cpack")
    parser.add_argument("--build-dir")
    arguments = parser.parse_args()

    needles = needles_of(arguments.roster)
    lengths = sorted({len(needle) for needle in needles})
    with open(arguments.control, "rb") as control:
        control_kinds = {kind for kind, _, _ in hits_in(control.read(), needles, lengths)}
    if not {"ID number", "ticket number"} <= control_kinds:
        sys.exit(f"the scan finds only {sorted(control_kinds)} in the clear roster {arguments.control}")

    artefact_path = arguments.program or arguments.zip
    if artefact_path and not os.path.exists(artefact_path):
        raise Skipped(f"{artefact_path} is not built in this tree")
    with tempfile.TemporaryDirectory(prefix="score-query-scan-") as scratch:
        if arguments.program:
            with open(arguments.program, "rb") as program:
                members = [(os.path.basename(arguments.program), program.read())]
        elif arguments.zip:
            members = members_of_zip(arguments.zip)
        else:
            members = members_of_deb(arguments.cpack, arguments.build_dir, scratch)
        leaks = []
        scanned = 0
        for name, data in members:
            scanned += 1
            leaks += [f"{name}: {kind} {text!r} in {encoding}" for kind, text, encoding in hits_in(data, needles, lengths)]
    print(f"{scanned} file(s) scanned for {len(needles)} roster texts")
    if leaks:
        print(f"{len(leaks)} roster texts found:", *sorted(leaks)[:40], sep="\n  ")
        return 1
    return 0


if __name__ == "__main__":
    run_main(main)
