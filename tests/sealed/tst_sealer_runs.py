"""Runs roster_sealer on the roster, as the build does, and checks what two
runs share: nothing without a kept secret; with the same secret every byte of
the same roster, and no tag once one score has changed. A roster that repeats
a record is refused.

  tst_sealer_runs.py --sealer ROSTER_SEALER --roster CSV [unittest options]"""

import os
import re
import subprocess
import tempfile
import unittest

from score_query.test_driver import parse_options, run_main, run_unittest

ENTRY_SIZE = 96
TAG_SIZE = 16
SALT_SIZE = 16
CHEAP_COST = "1:8"


def byte_list(text):
    return bytes(int(byte, 16) for byte in re.findall(r"0x([0-9a-f]{2})", text))


def parse_source(source):
    """(salt, entries) of a generated source: one entry a line."""
    entries_block = re.search(r"kEntries\[\] = \{\n(.*?)\n\};", source, re.S).group(1)
    entries = [byte_list(line) for line in entries_block.splitlines()]
    salt = byte_list(re.search(r"kBuiltInRoster = \{\n    \{(.*?)\}", source).group(1))
    return salt, entries


class SealerRuns(unittest.TestCase):
    sealer = None
    roster = None

    def setUp(self):
        self._scratch = tempfile.TemporaryDirectory(prefix="score-query-sealer-")
        self.scratch = self._scratch.name

    def tearDown(self):
        self._scratch.cleanup()

    def seal(self, name, *options, roster=None):
        output = os.path.join(self.scratch, name)
        result = subprocess.run([self.sealer, "--cost", CHEAP_COST, "--jobs", "2", *options,
                                 roster or self.roster, output], capture_output=True, text=True, timeout=240)
        return result, output

    def sealed(self, name, *options):
        result, output = self.seal(name, *options)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(output, encoding="ascii") as source:
            return source.read()

    def test_runs_without_a_salt_file_share_no_salt_and_no_tag(self):
        first_salt, first = parse_source(self.sealed("first.cpp"))
        second_salt, second = parse_source(self.sealed("second.cpp"))
        for salt, entries in ((first_salt, first), (second_salt, second)):
            self.assertEqual(len(salt), SALT_SIZE)
            self.assertEqual({len(entry) for entry in entries}, {ENTRY_SIZE})
            tags = [entry[:TAG_SIZE] for entry in entries]
            self.assertEqual(tags, sorted(set(tags)), "tags not in strictly ascending order")
        self.assertEqual(len(first), len(second))
        self.assertNotEqual(first_salt, second_salt)
        shared = {entry[:TAG_SIZE] for entry in first} & {entry[:TAG_SIZE] for entry in second}
        self.assertEqual(shared, set(), "two builds share tags")

    def kept_secret(self):
        secret_file = os.path.join(self.scratch, "secret")
        subprocess.run([self.sealer, "--make-secret", secret_file], check=True, timeout=60)
        with open(secret_file, "rb") as secret:
            made = secret.read()
        subprocess.run([self.sealer, "--make-secret", secret_file], check=True, timeout=60)
        with open(secret_file, "rb") as secret:
            self.assertEqual(secret.read(), made, "--make-secret replaced an existing secret")
        return secret_file, made

    def test_the_same_roster_and_secret_give_the_same_bytes(self):
        secret_file, secret = self.kept_secret()
        two_workers = self.sealed("two.cpp", "--secret-file", secret_file)
        self.assertEqual(self.sealed("three.cpp", "--secret-file", secret_file, "--jobs", "3"), two_workers)
        self.assertNotIn(", ".join(f"0x{byte:02x}" for byte in secret[:8]), two_workers, "the secret is in the table")

    def test_a_changed_score_gives_every_record_a_fresh_key(self):
        secret_file, _ = self.kept_secret()
        with open(self.roster, encoding="utf-8-sig", newline="") as roster:
            lines = roster.read().splitlines(keepends=True)
        # The score text is a record's last field: the first record gets another record's.
        head, score = lines[1].rstrip("\r\n").rsplit(",", 1)
        other_score = next(other for other in (line.rstrip("\r\n").rsplit(",", 1)[1] for line in lines[2:])
                           if other != score)
        corrected = os.path.join(self.scratch, "corrected.csv")
        with open(corrected, "w", encoding="utf-8", newline="") as roster:
            roster.write("".join([lines[0], f"{head},{other_score}\n", *lines[2:]]))
        first_salt, first = parse_source(self.sealed("first.cpp", "--secret-file", secret_file))
        result, output = self.seal("corrected.cpp", "--secret-file", secret_file, roster=corrected)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(output, encoding="ascii") as source:
            second_salt, second = parse_source(source.read())
        self.assertEqual(len(first), len(second))
        self.assertNotEqual(first_salt, second_salt)
        shared = {entry[:TAG_SIZE] for entry in first} & {entry[:TAG_SIZE] for entry in second}
        self.assertEqual(shared, set(), "a corrected roster keeps tags, keys and nonces of the first")

    def test_a_repeated_record_is_refused(self):
        with open(self.roster, encoding="utf-8-sig") as roster:
            lines = roster.read().splitlines()
        repeated = os.path.join(self.scratch, "repeated.csv")
        with open(repeated, "w", encoding="utf-8") as roster:
            roster.write("\n".join(lines[:-1] + [lines[1]]) + "\n")
        result, output = self.seal("repeated.cpp", roster=repeated)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn(f"{repeated}:{len(lines)}:", result.stderr)
        self.assertIn("also on line 2", result.stderr)
        self.assertFalse(os.path.exists(output), "an output was written for a faulty roster")


def main():
    arguments, unittest_argv = parse_options(required=("--sealer", "--roster"))
    SealerRuns.sealer, SealerRuns.roster = arguments.sealer, arguments.roster
    return run_unittest(unittest_argv)


if __name__ == "__main__":
    run_main(main)
