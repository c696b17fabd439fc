"""Runs packaging/sealed_cost_check.cmake as the build and CPack do: keeps the
salt and cost of a sealed table, then checks stand-in programs against it, as
the packaging of a sealed tree does before it names a package.

  tst_sealed_cost_check.py --script SEALED_COST_CHECK_CMAKE [unittest options]"""

import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

arguments = None


def table_source(salt, cost):
    listed = "".join(f"0x{byte:02x}," for byte in salt)
    return ("const uchar kEntries[] = {\n    0x01,\n};\n\nconst SealedRoster kBuiltInRoster = {\n"
            f"    {{{listed}}},\n    {{{cost[0]}, {cost[1]}}},\n    kEntries,\n}};\n")


class SealedCostCheck(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="sealed-cost-check-")
        self.salt = bytes(range(0x40, 0x50))

    def tearDown(self):
        shutil.rmtree(self.scratch)

    def cmake(self, *command):
        return subprocess.run(["cmake", *command], capture_output=True, text=True, timeout=120)

    def kept_cost(self, cost):
        table = os.path.join(self.scratch, "sealed_entries.cpp")
        with open(table, "w", encoding="ascii") as source:
            source.write(table_source(self.salt, cost))
        kept = os.path.join(self.scratch, "sealed_table_cost.cmake")
        result = self.cmake(f"-DTABLE={table}", f"-DOUTPUT={kept}", "-P", arguments.script)
        self.assertEqual(result.returncode, 0, result.stderr)
        return kept

    def check(self, program, kept, test_tree):
        path = os.path.join(self.scratch, "program")
        with open(path, "wb") as file:
            file.write(program)
        driver = os.path.join(self.scratch, "driver.cmake")
        with open(driver, "w", encoding="ascii") as file:
            file.write(f'include("{arguments.script}")\ncheck_sealed_program("{path}" "{kept}" {test_tree})\n')
        return self.cmake("-P", driver)

    def test_the_program_is_packaged_only_at_the_cost_built_in(self):
        def sealed(cost, shift=0):
            return b"\0" * shift + b"\x11" * 301 + self.salt + struct.pack("<II", *cost) + b"\x22" * 77

        cases = [
            # (table's cost, program, test tree, the fault named, or None)
            ((3, 128), sealed((3, 128)), "OFF", None),
            ((3, 128), sealed((3, 128), shift=1), "OFF", None),
            ((4, 256), sealed((4, 256)), "OFF", None),
            ((1, 8), sealed((1, 8)), "ON", None),
            ((1, 8), sealed((1, 8)), "OFF", "below the release cost 3:128"),
            ((3, 8), sealed((3, 8)), "OFF", "below the release cost 3:128"),
            # The table sealed again after the program was built, either way.
            ((3, 128), sealed((1, 8)), "OFF", "sealed at Argon2id 1:8, not at 3:128"),
            ((1, 8), sealed((3, 128)), "ON", "sealed at Argon2id 3:128, not at 1:8"),
            ((3, 128), b"\x11" * 400, "OFF", "salt 0 times"),
            ((3, 128), sealed((3, 128)) * 2, "OFF", "salt 2 times"),
            # Only at a byte's start: the salt's digits across two bytes are not the salt.
            ((3, 128), b"\x04" + bytes((b & 0x0f) << 4 | (nxt >> 4) for b, nxt in zip(self.salt, self.salt[1:] + b"\0"))
             + b"\x11" * 20, "OFF", "salt 0 times"),
        ]
        for cost, program, test_tree, fault in cases:
            with self.subTest(cost=cost, test_tree=test_tree, fault=fault):
                result = self.check(program, self.kept_cost(cost), test_tree)
                if fault is None:
                    self.assertEqual(result.returncode, 0, result.stderr)
                else:
                    self.assertNotEqual(result.returncode, 0)
                    self.assertIn(fault, " ".join(result.stderr.split()))

    def test_a_file_that_is_no_sealed_table_is_refused(self):
        table = os.path.join(self.scratch, "not_a_table.cpp")
        with open(table, "w", encoding="ascii") as source:
            source.write("int main() { return 0; }\n")
        result = self.cmake(f"-DTABLE={table}", f"-DOUTPUT={self.scratch}/kept.cmake", "-P", arguments.script)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("not a sealed table", result.stderr)
        self.assertFalse(os.path.exists(f"{self.scratch}/kept.cmake"))


def main():
    global arguments
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--script", required=True)
    arguments, rest = parser.parse_known_args()
    result = unittest.main(argv=[sys.argv[0], *rest], exit=False, verbosity=2).result
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
