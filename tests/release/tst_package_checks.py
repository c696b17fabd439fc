"""Runs tools/release/check_packages.py on small packages made here as the
release makes them (a .deb with dpkg-deb, a zip, a solid-LZMA installer with
makensis), each holding a stand-in program: the sealed table at the release
cost, the table at a weak cost, a table sealed again by hand, the roster in
clear, a test build. A check that cannot fail would pass them all.

  tst_package_checks.py --checker SCRIPT --roster CSV [unittest options]"""

import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zipfile

SKIP = 77
PROGRAM = "yanyuan-score-query"
arguments = None


def table_source(entries, salt, cost):
    def listed(data):
        return "".join(f"0x{byte:02x}," for byte in data)
    lines = "\n".join(f"    {listed(entries[at:at + 96])}" for at in range(0, len(entries), 96))
    return ("const uchar kEntries[] = {\n" + lines + "\n};\n\n"
            "const SealedRoster kBuiltInRoster = {\n"
            f"    {{{listed(salt)}}},\n    {{{cost[0]}, {cost[1]}}},\n    kEntries,\n}};\n")


class PackageChecks(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="release-package-checks-")
        cls.entries = os.urandom(96 * 5)
        cls.salt = os.urandom(16)
        cls.table = os.path.join(cls.scratch, "sealed_entries.cpp")
        with open(cls.table, "w", encoding="ascii") as table:
            table.write(table_source(cls.entries, cls.salt, (3, 128)))
        with open(arguments.roster, encoding="utf-8") as roster:
            cls.clear = roster.read().encode("utf-16-le")
        # The clear roster library stands in as the scan's control.
        cls.control = os.path.join(cls.scratch, "control.bin")
        with open(cls.control, "wb") as control:
            control.write(cls.clear)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch)

    def program(self, kind):
        filler = os.urandom(4096)
        sealed = {"release cost": (3, 128), "weak cost": (1, 8), "test build": (3, 128)}
        mark = "（TEST-ONLY：测试用，不得发布）".encode("utf-16-le") if kind == "test build" else b""
        if kind == "clear roster":
            return filler + self.clear + filler
        if kind == "no table":
            return filler
        return filler + self.entries + filler + self.salt + struct.pack("<II", *sealed[kind]) + mark + filler

    def package(self, kind, program):
        folder = tempfile.mkdtemp(dir=self.scratch)
        if kind == "deb":
            root = os.path.join(folder, "root")
            os.makedirs(os.path.join(root, "DEBIAN"))
            os.makedirs(os.path.join(root, "usr", "bin"))
            with open(os.path.join(root, "DEBIAN", "control"), "w", encoding="ascii") as control:
                control.write(f"Package: {PROGRAM}\nVersion: 1.0\nArchitecture: all\n"
                              "Maintainer: nobody <nobody@invalid>\nDescription: a stand-in\n")
            with open(os.path.join(root, "usr", "bin", PROGRAM), "wb") as file:
                file.write(program)
            path = os.path.join(folder, "package.deb")
            subprocess.run(["dpkg-deb", "-Zxz", "--root-owner-group", "-b", root, path], check=True,
                           capture_output=True)
            return path
        with open(os.path.join(folder, f"{PROGRAM}.exe"), "wb") as file:
            file.write(program)
        if kind == "zip":
            path = os.path.join(folder, "package.zip")
            with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
                archive.write(os.path.join(folder, f"{PROGRAM}.exe"), f"{PROGRAM}/{PROGRAM}.exe")
            return path
        path = os.path.join(folder, "package-setup.exe")
        with open(os.path.join(folder, "installer.nsi"), "w", encoding="ascii") as script:
            script.write(f'Unicode true\nSetCompressor /SOLID lzma\nOutFile "{path}"\n'
                         f'InstallDir "$TEMP\\stand-in"\nSection\nSetOutPath $INSTDIR\n'
                         f'File "{PROGRAM}.exe"\nSectionEnd\n')
        subprocess.run(["makensis", "-V1", os.path.join(folder, "installer.nsi")], check=True, capture_output=True)
        return path

    def check(self, path, *options):
        return subprocess.run([sys.executable, arguments.checker, "--table", self.table, "--roster", arguments.roster,
                               "--control", self.control, *options, path], capture_output=True, text=True,
                              timeout=300)

    def test_each_package_is_checked_unpacked(self):
        cases = [
            # (package, program, options, the fault named, or None)
            ("deb", "release cost", (), None),
            ("zip", "release cost", (), None),
            ("installer", "release cost", (), None),
            ("installer", "clear roster", (), "roster text"),
            ("installer", "clear roster", (), "not in it verbatim"),
            ("deb", "clear roster", (), "ID number"),
            ("zip", "clear roster", (), "ticket number"),
            # A table sealed again by hand after the build: the program's cost is checked.
            ("installer", "weak cost", (), "sealed at 1:8, not at the table's 3:128"),
            ("deb", "weak cost", ("--any-cost",), "sealed at 1:8, not at the table's 3:128"),
            ("zip", "no table", (), "salt is not in it"),
            ("installer", "test build", (), "marked as a test build"),
            ("zip", "test build", ("--any-cost",), None),
        ]
        for kind, program, options, fault in cases:
            with self.subTest(package=kind, program=program, options=options):
                result = self.check(self.package(kind, self.program(program)), *options)
                if fault is None:
                    self.assertEqual(result.returncode, 0, result.stderr)
                else:
                    self.assertEqual(result.returncode, 1, result.stdout)
                    self.assertIn(fault, result.stderr)

    def test_a_weak_cost_passes_only_where_allowed_and_the_table_says_so(self):
        with open(self.table, "w", encoding="ascii") as table:
            table.write(table_source(self.entries, self.salt, (1, 8)))
        try:
            for kind in ("deb", "installer"):
                for options, expected in (((), 1), (("--any-cost",), 0)):
                    with self.subTest(package=kind, options=options):
                        result = self.check(self.package(kind, self.program("weak cost")), *options)
                        self.assertEqual(result.returncode, expected, result.stderr)
                        if expected:
                            self.assertIn("sealed at 1:8, below the release cost 3:128", result.stderr)
        finally:
            with open(self.table, "w", encoding="ascii") as table:
                table.write(table_source(self.entries, self.salt, (3, 128)))

    def test_the_installer_hides_a_clear_roster_from_a_scan_of_its_bytes(self):
        # Why the installer is unpacked: compressed whole, its raw bytes show no roster text.
        sys.path.insert(0, os.path.join(os.path.dirname(arguments.checker), "..", "..", "tests", "sealed"))
        from tst_artefact_scan import hits_in, needles_of
        needles = needles_of(arguments.roster)
        with open(self.package("installer", self.program("clear roster")), "rb") as installer:
            raw = installer.read()
        self.assertEqual(hits_in(raw, needles, sorted({len(needle) for needle in needles})), set())


def main():
    global arguments
    parser = argparse.ArgumentParser(add_help=False)
    for option in ("--checker", "--roster"):
        parser.add_argument(option, required=True)
    arguments, rest = parser.parse_known_args()
    missing = [tool for tool in ("7z", "makensis", "dpkg-deb") if shutil.which(tool) is None]
    if missing:
        print(f"skipped: {', '.join(missing)} not installed", file=sys.stderr)
        return SKIP
    result = unittest.main(argv=[sys.argv[0], *rest], exit=False, verbosity=2).result
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
