"""Runs scripts/release as an authority would, on a sheet made here from the
shipped roster, at a cheap cost (a roster holds all 1345 records, and a test
run may not take the release cost's minutes), under umask 022: a faulty
sheet, an OUT_DIR in use or not a folder, and a work folder of the user's are
refused with nothing written or lost; a good sheet gives the checked packages,
SHA256SUMS and the report, no roster text or secret beside them, and a work
folder and secret that no other user can read. The Windows part runs only
where the cross Qt is already built.

  tst_release.py --release SCRIPT --roster CSV --work DIR [unittest options]"""

import fcntl
import glob
import gzip
import hashlib
import io
import lzma
import os
import re
import shutil
import subprocess
import tarfile
import tempfile
import time
import unittest
import zipfile

import openpyxl

from score_query.roster import read_roster
from score_query.test_driver import Skipped, parse_options, run_main, run_unittest

TEST_COST = "1:8"
HEADINGS = ["身份证号", "准考证号", "姓名", "成绩", "备注"]
COLUMNS = ["--id", "身份证号", "--ticket", "准考证号", "--name", "姓名", "--score", "成绩", "--annotation", "备注"]
arguments = None


def cross_qt_is_built():
    cache = os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache")
    return bool(glob.glob(os.path.join(cache, "yanyuan-score-query", "qt-*", "lib", "cmake", "Qt6", "Qt6Config.cmake")))


def write_sheet(path, records):
    workbook = openpyxl.Workbook()
    sheet = workbook.active
    sheet.append(HEADINGS)
    for record in records:
        head, annotation = record["score_text"].split("  ")
        sheet.append([record["id_number"], record["ticket_number"], record["name"], head, annotation or None])
    workbook.save(path)


def installer_strings(data):
    """The start of an NSIS installer's solid LZMA block, its strings among them, as UTF-16LE."""
    start = data.find(b"\xef\xbe\xad\xdeNullsoftInst") - 4 + 28
    properties = data[start]
    lzma_filter = {"id": lzma.FILTER_LZMA1, "dict_size": int.from_bytes(data[start + 1:start + 5], "little"),
                   "lc": properties % 9, "lp": properties // 9 % 5, "pb": properties // 45}
    decompressor = lzma.LZMADecompressor(lzma.FORMAT_RAW, filters=[lzma_filter])
    return decompressor.decompress(data[start + 5:], max_length=1 << 21).decode("utf-16-le", errors="ignore")


class ReleaseCommand(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        shutil.rmtree(arguments.work, ignore_errors=True)
        os.makedirs(arguments.work)
        # A corrected roster, as an authority releases one: not the shipped roster, one score changed.
        cls.records = [dict(record) for record in read_roster(arguments.roster)]
        head, annotation = cls.records[0]["score_text"].split("  ")
        cls.records[0]["score_text"] = ("61" if head != "61" else "62") + "  " + annotation
        cls.sheet = os.path.join(arguments.work, "roster.xlsx")
        write_sheet(cls.sheet, cls.records)
        cls.windows = cross_qt_is_built()

    def release(self, sheet, out, work=None, secret=None, cwd=None):
        environment = {**os.environ, "RELEASE_TEST_COST": TEST_COST,
                       "RELEASE_WORK_DIR": work or os.path.join(arguments.work, "trees"),
                       "SCORE_QUERY_RELEASE_WINDOWS": "ON" if self.windows else "OFF"}
        # As an authority runs it: without the suite's PYTHONPATH.
        for name in ("SCORE_QUERY_SIGN_PKCS12", "SCORE_QUERY_SEAL_SECRET", "PYTHONPATH"):
            environment.pop(name, None)
        if secret:
            environment["SCORE_QUERY_SEAL_SECRET"] = secret
        # The usual umask, under which a careless command leaves its files readable by all.
        # While it runs, OUT_DIR is looked at now and then: whenever it exists it must be whole.
        self.seen_out = set()
        with tempfile.TemporaryFile("w+") as stdout, tempfile.TemporaryFile("w+") as stderr:
            process = subprocess.Popen([arguments.release, sheet, out, *COLUMNS], env=environment, cwd=cwd, text=True,
                                       stdout=stdout, stderr=stderr, preexec_fn=lambda: os.umask(0o022))
            while process.poll() is None:
                if os.path.isdir(out):
                    self.seen_out.add(tuple(sorted(os.listdir(out))))
                time.sleep(0.01)
            stdout.seek(0)
            stderr.seek(0)
            return subprocess.CompletedProcess(process.args, process.returncode, stdout.read(), stderr.read())

    def assertNothingBeside(self, out):
        parent, name = os.path.split(out)
        self.assertEqual([entry for entry in os.listdir(parent) if entry.startswith(f".{name}.")], [],
                         "a half-made release is left beside OUT_DIR")

    def test_a_faulty_sheet_names_its_row_and_writes_nothing(self):
        faulty = os.path.join(arguments.work, "faulty.xlsx")
        records = [dict(record) for record in self.records]
        records[3]["ticket_number"] = records[3]["ticket_number"][:-1]
        write_sheet(faulty, records)
        out = os.path.join(arguments.work, "faulty-out")
        result = self.release(faulty, out)
        self.assertNotEqual(result.returncode, 0)
        # Row 5 of the sheet: the headings, then the fourth record.
        self.assertRegex(result.stderr, r"第 5 行.*准考证号")
        self.assertFalse(os.path.exists(out), "a faulty roster wrote to OUT_DIR")
        self.assertNothingBeside(out)

    def test_a_file_as_out_dir_or_above_it_is_refused(self):
        plain = os.path.join(arguments.work, "out-file")
        with open(plain, "w", encoding="ascii") as file:
            file.write("not a folder\n")
        cases = [
            # (OUT_DIR, the message)
            (plain, "is a file, not a folder"),
            (os.path.join(plain, "release", "out"), f"{plain} is not a folder you can write in"),
        ]
        for out, message in cases:
            with self.subTest(out=out):
                result = self.release(self.sheet, out)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(message, result.stderr)
                with open(plain, encoding="ascii") as file:
                    self.assertEqual(file.read(), "not a folder\n")

    def test_a_work_folder_of_the_users_is_refused_and_kept(self):
        cases = [
            # (what the folder holds, relative path -> content)
            ("a build tree of the user's", {"linux/notes.txt": "mine\n"}),
            ("folders of the user's", {"windows/a.txt": "a\n", "stage/b.txt": "b\n", "c.txt": "c\n"}),
        ]
        for what, files in cases:
            with self.subTest(what):
                work = os.path.join(arguments.work, f"users-{len(files)}")
                for path, content in files.items():
                    os.makedirs(os.path.dirname(os.path.join(work, path)), exist_ok=True)
                    with open(os.path.join(work, path), "w", encoding="ascii") as file:
                        file.write(content)
                out = os.path.join(arguments.work, f"users-out-{len(files)}")
                result = self.release(self.sheet, out, work=work)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn("did not make", result.stderr)
                for path, content in files.items():
                    with open(os.path.join(work, path), encoding="ascii") as file:
                        self.assertEqual(file.read(), content, path)
                self.assertFalse(os.path.exists(out))

    def test_a_work_folder_in_use_is_refused_and_kept(self):
        # As a running release, or the sealer a killed one left running, holds it.
        work = os.path.join(arguments.work, "busy-trees")
        os.makedirs(os.path.join(work, "stage"))
        with open(os.path.join(work, "stage", "roster.csv"), "w", encoding="ascii") as being_sealed:
            being_sealed.write("being sealed\n")
        out = os.path.join(arguments.work, "busy-out")
        with open(os.path.join(work, ".yanyuan-score-query-release"), "w", encoding="ascii") as mark:
            fcntl.flock(mark, fcntl.LOCK_EX)
            result = self.release(self.sheet, out, work=work)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("is in use", result.stderr)
        with open(os.path.join(work, "stage", "roster.csv"), encoding="ascii") as being_sealed:
            self.assertEqual(being_sealed.read(), "being sealed\n")
        self.assertFalse(os.path.exists(out))

    def test_an_out_dir_and_work_folder_one_inside_the_other_are_refused(self):
        base = os.path.join(arguments.work, "nested")
        cases = [
            # (OUT_DIR, RELEASE_WORK_DIR, the message)
            (f"{base}/trees/stage/out", f"{base}/trees", "inside RELEASE_WORK_DIR"),
            (f"{base}/out", f"{base}/out/trees", "is inside"),
            (f"{base}/same", f"{base}/same", "inside RELEASE_WORK_DIR"),
        ]
        for out, work, message in cases:
            with self.subTest(out=out, work=work):
                result = self.release(self.sheet, out, work=work)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(message, result.stderr)
                self.assertFalse(os.path.exists(out))
                self.assertFalse(os.path.exists(work))

    def test_what_the_trees_removal_would_take_is_refused_and_kept(self):
        work = os.path.join(arguments.work, "kept-trees")
        os.makedirs(os.path.join(work, "stage"))
        os.makedirs(os.path.join(work, "linux"))
        open(os.path.join(work, ".yanyuan-score-query-release"), "w", encoding="ascii").close()
        staged = os.path.join(work, "stage", "roster.xlsx")
        shutil.copy(self.sheet, staged)
        tree_secret = os.path.join(work, "linux", "sealed-roster.secret")
        with open(os.open(tree_secret, os.O_WRONLY | os.O_CREAT, 0o600), "wb") as secret:
            secret.write(b"\1" * 32)
        missing_secret = os.path.join(arguments.work, "no-such.secret")
        cases = [
            # (what, roster, SCORE_QUERY_SEAL_SECRET, the message)
            ("a roster in the trees", staged, None, "inside the trees of RELEASE_WORK_DIR"),
            ("a secret in the trees", self.sheet, tree_secret, "inside the trees of RELEASE_WORK_DIR"),
            ("a secret that is not there", self.sheet, missing_secret, "no such file"),
        ]
        for what, roster, secret, message in cases:
            with self.subTest(what):
                out = os.path.join(arguments.work, "kept-out")
                result = self.release(roster, out, work=work, secret=secret)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(message, result.stderr)
                self.assertTrue(os.path.isfile(staged) and os.path.isfile(tree_secret), "removed with the trees")
                self.assertFalse(os.path.exists(missing_secret), "a secret made in place of the one given")
                self.assertFalse(os.path.exists(out))

    def test_relative_paths_are_the_callers(self):
        # Found from the folder the command is run in: the sheet, and OUT_DIR in use there.
        os.makedirs(os.path.join(arguments.work, "used-here"))
        open(os.path.join(arguments.work, "used-here", "old.txt"), "w", encoding="ascii").close()
        result = self.release(os.path.basename(self.sheet), "used-here", cwd=arguments.work)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn(f"{os.path.realpath(arguments.work)}/used-here is not empty", result.stderr)

    def test_a_folder_in_use_is_refused(self):
        out = os.path.join(arguments.work, "used-out")
        os.makedirs(out, exist_ok=True)
        with open(os.path.join(out, "old.txt"), "w", encoding="ascii") as old:
            old.write("an earlier release\n")
        result = self.release(self.sheet, out)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("not empty", result.stderr)
        self.assertEqual(os.listdir(out), ["old.txt"])

    def test_a_good_sheet_gives_checked_packages_and_the_report(self):
        out = os.path.join(arguments.work, "out")
        # What a release killed while writing its packages leaves: the next one clears it.
        stale = os.path.join(arguments.work, ".out.incomplete.Kx3b9Q")
        os.makedirs(stale)
        with open(os.path.join(stale, "SHA256SUMS"), "w", encoding="ascii") as sums:
            sums.write("0" * 64 + "  a-package.deb\n")
        result = self.release(self.sheet, out)
        self.assertEqual(result.returncode, 0, result.stderr[-6000:])
        self.assertIn("left by a release cut short", result.stderr)
        self.assertIn("sealed", result.stderr, "no progress shown while sealing")
        self.assertNothingBeside(out)
        trees = os.path.join(arguments.work, "trees")
        for path, mode in ((trees, 0o700), (os.path.join(trees, "seal.secret"), 0o600)):
            self.assertEqual(oct(os.stat(path).st_mode & 0o777), oct(mode), path)
        names = sorted(os.listdir(out))
        self.assertLessEqual(self.seen_out, {tuple(names)}, "OUT_DIR was seen half-made")
        packages = [name for name in names if name.endswith((".deb", ".zip", ".exe"))]
        expected = 3 if self.windows else 1
        self.assertEqual(len(packages), expected, names)
        self.assertEqual(set(names) - set(packages), {"SHA256SUMS", "release-report.txt"})
        for name in packages:
            self.assertIn(f"TEST-ONLY-seal-{TEST_COST.replace(':', '-')}", name, "a test seal under a release name")

        with open(os.path.join(out, "SHA256SUMS"), encoding="ascii") as sums:
            listed = dict(reversed(line.split("  ")) for line in sums.read().splitlines())
        self.assertEqual(sorted(listed), packages)
        for name, digest in listed.items():
            with open(os.path.join(out, name), "rb") as package:
                self.assertEqual(hashlib.sha256(package.read()).hexdigest(), digest, name)

        with open(os.path.join(out, "release-report.txt"), encoding="utf-8") as report_file:
            report = report_file.read()
        self.assertIn(f"roster rows:       {len(self.records)} ", report)
        self.assertIn(f"Argon2id cost:     {TEST_COST}", report)
        absent = sum(record["score_text"].startswith("缺考") for record in self.records)
        self.assertRegex(report, rf"roster summary:    .*{len(self.records)}.*{absent}")
        self.assertIn("TEST ONLY", report)
        self.assertRegex(report, r"salt fingerprint:  [0-9a-f]{16}")
        for digest in listed.values():
            self.assertIn(digest, report)
        # The names carry the report's salt fingerprint, a keyed hash, and nothing of the roster's own bytes.
        fingerprint = re.search(r"salt fingerprint:  ([0-9a-f]{16})", report).group(1)
        with open(os.path.join(arguments.work, "trees", "stage", "roster.csv"), "rb") as roster:
            roster_sha256 = hashlib.sha256(roster.read()).hexdigest()
        for name in packages:
            self.assertIn(f"-roster-{fingerprint[:12]}-TEST-ONLY", name)
            self.assertNotIn(roster_sha256[:8], name)
        self.assertPackagesSayTestOnlyAndSealed(out, packages)
        self.assertFoldersOpenToAll(out, packages)

        texts = [record[field] for record in self.records for field in ("id_number", "ticket_number")]
        self.assertEqual([text for text in texts if text in report], [], "roster texts in the report")

        with open(os.path.join(arguments.work, "trees", "seal.secret"), "rb") as secret_file:
            secret = secret_file.read()
        for name in names:
            with open(os.path.join(out, name), "rb") as output:
                data = output.read()
            self.assertNotIn(secret, data, f"the kept secret is in {name}")
            self.assertNotIn(secret.hex().encode(), data, f"the kept secret is in {name}")


    def assertFoldersOpenToAll(self, out, packages):
        # Made under the command's private umask, a package's folders are still its users'.
        folders = {}
        for name in packages:
            path = os.path.join(out, name)
            if name.endswith(".deb"):
                data = subprocess.run(["dpkg-deb", "--fsys-tarfile", path], capture_output=True, check=True).stdout
                with tarfile.open(fileobj=io.BytesIO(data)) as archive:
                    folders.update({f"{name}: {member.name}": member.mode & 0o777
                                    for member in archive.getmembers() if member.isdir()})
            elif name.endswith(".zip"):
                with zipfile.ZipFile(path) as archive:
                    folders.update({f"{name}: {member.filename}": member.external_attr >> 16 & 0o777
                                    for member in archive.infolist() if member.is_dir()})
        self.assertTrue(folders)
        self.assertEqual({folder: oct(mode) for folder, mode in folders.items() if mode != 0o755}, {})

    def assertPackagesSayTestOnlyAndSealed(self, out, packages):
        deb = os.path.join(out, next(name for name in packages if name.endswith(".deb")))
        description = subprocess.run(["dpkg-deb", "--field", deb, "Description"], capture_output=True, text=True,
                                     check=True).stdout
        self.assertIn("TEST-ONLY", description)
        with tempfile.TemporaryDirectory(prefix="release-deb-") as unpacked:
            subprocess.run(["dpkg-deb", "-x", deb, unpacked], check=True)
            with open(f"{unpacked}/usr/share/doc/yanyuan-score-query/copyright", encoding="utf-8") as copyright_file:
                copyright_text = " ".join(copyright_file.read().split())
            with gzip.open(f"{unpacked}/usr/share/man/man1/yanyuan-score-query.1.gz", "rt", encoding="utf-8") as man:
                manual = " ".join(man.read().split())
        # True of this package's roster and cost, not of the shipped one.
        self.assertIn(f"The roster of {len(self.records)} records", manual)
        self.assertIn("not the project's fictitious one", manual)
        self.assertIn(f"needs {TEST_COST.split(':')[1]} MiB of memory", manual)
        self.assertIn("not the project's fictitious one", copyright_text)
        self.assertIn("It is sealed", copyright_text)
        if not self.windows:
            return
        import pefile
        with zipfile.ZipFile(os.path.join(out, next(name for name in packages if name.endswith(".zip")))) as archive:
            program = pefile.PE(data=archive.read("yanyuan-score-query/yanyuan-score-query.exe"))
        strings = {key.decode(): value.decode() for info in program.FileInfo[0] if info.name == "StringFileInfo"
                   for table in info.StringTable for key, value in table.entries.items()}
        self.assertIn("TEST-ONLY", strings["FileDescription"])
        self.assertEqual(strings["FileVersion"], "1.0.0.0")
        with open(os.path.join(out, next(name for name in packages if name.endswith(".exe"))), "rb") as installer:
            self.assertIn("(TEST-ONLY: not for release)", installer_strings(installer.read()), "not in the caption")


def main():
    global arguments
    arguments, unittest_argv = parse_options(required=("--release", "--roster", "--work"))
    if shutil.which("Xvfb") is None:
        raise Skipped("Xvfb is not installed")
    return run_unittest(unittest_argv)


if __name__ == "__main__":
    run_main(main)
