"""Builds the Debian package with CPack and checks, with dpkg-deb, what it
declares and what it would put on a machine, and that lintian finds no error
in it."""

import glob
import gzip
import os
import re
import shutil
import subprocess
import tempfile
import unittest

from score_query.installation import INSTALLED_FILES, PROGRAM, VERSION
from score_query.test_driver import Skipped, parse_options, run_main, run_unittest

REQUIRED_DEPENDENCIES = {
    "libqt6core6", "libqt6gui6", "libqt6widgets6", "qt6-qpa-plugins",
    "fonts-arphic-uming", "fonts-wqy-zenhei",
}


def run(*command):
    return subprocess.run(command, capture_output=True, text=True, check=True, timeout=120).stdout


def dependency_names(depends):
    """Package names of a Depends field; each alternative counts."""
    names = set()
    for clause in depends.split(","):
        for alternative in clause.split("|"):
            names.add(re.split(r"[\s(:]", alternative.strip(), maxsplit=1)[0])
    return names


class DebianPackage(unittest.TestCase):
    cpack = None
    build_dir = None
    roster = None
    fictitious_roster = None
    test_tree = False
    seal_cost = None

    @classmethod
    def setUpClass(cls):
        cls._output = tempfile.TemporaryDirectory(prefix="score-query-deb-")
        result = subprocess.run([cls.cpack, "--config", f"{cls.build_dir}/CPackConfig.cmake",
                                 "-B", cls._output.name], capture_output=True, text=True, timeout=300)
        packages = glob.glob(f"{cls._output.name}/*.deb")
        if result.returncode != 0 or len(packages) != 1:
            cls._output.cleanup()
            raise AssertionError(f"cpack made {packages}:\n{result.stdout}{result.stderr}")
        cls.deb = packages[0]

    @classmethod
    def tearDownClass(cls):
        cls._output.cleanup()

    def field(self, name):
        return run("dpkg-deb", "--field", self.deb, name).strip()

    def test_names_the_package_its_version_and_this_machine_s_architecture(self):
        self.assertEqual(self.field("Package"), PROGRAM)
        self.assertEqual(self.field("Version"), VERSION)
        self.assertEqual(self.field("Architecture"), run("dpkg", "--print-architecture").strip())

    def test_file_name_tells_a_real_roster_s_package_and_a_test_tree_s_from_a_release(self):
        with open(self.roster, "rb") as roster, open(self.fictitious_roster, "rb") as fictitious:
            content = roster.read()
            # A tree that seals its own table knows no keyed hash of the roster at configure time.
            tag = "" if content == fictitious.read() else "-own-roster"
        if self.test_tree:
            tag += f"-TEST-ONLY-seal-{self.seal_cost.replace(':', '-')}" if self.seal_cost else "-TEST-ONLY"
        architecture = run("dpkg", "--print-architecture").strip()
        self.assertEqual(os.path.basename(self.deb), f"{PROGRAM}_{VERSION}{tag}_{architecture}.deb")

    def test_a_test_tree_s_package_says_so_inside(self):
        self.assertEqual("TEST-ONLY" in self.field("Description"), self.test_tree, self.field("Description"))

    def test_copyright_and_manual_tell_the_truth_of_this_package_s_roster(self):
        with tempfile.TemporaryDirectory(prefix="score-query-deb-docs-") as unpacked:
            run("dpkg-deb", "-x", self.deb, unpacked)
            with open(f"{unpacked}/usr/share/doc/{PROGRAM}/copyright", encoding="utf-8") as copyright_file:
                copyright_text = " ".join(copyright_file.read().split())
            with gzip.open(f"{unpacked}/usr/share/man/man1/{PROGRAM}.1.gz", "rt", encoding="utf-8") as manual_file:
                manual = " ".join(manual_file.read().split())
        with open(self.roster, "rb") as roster, open(self.fictitious_roster, "rb") as fictitious:
            is_fictitious = roster.read() == fictitious.read()
        for name, text in (("copyright", copyright_text), ("manual page", manual)):
            with self.subTest(name):
                self.assertEqual("is fictitious" in text, is_fictitious, text)
                self.assertEqual("not the project's fictitious one" in text, not is_fictitious, text)
                self.assertEqual("It is sealed" in text, bool(self.seal_cost), text)
                self.assertEqual("plain text" in text, not self.seal_cost, text)

    def test_depends_on_the_qt_libraries_the_platform_plugins_and_the_chinese_fonts(self):
        depends = self.field("Depends")
        self.assertLessEqual(REQUIRED_DEPENDENCIES, dependency_names(depends), depends)

    def test_control_data_has_a_maintainer_and_a_description(self):
        info = run("dpkg-deb", "--info", self.deb)
        self.assertRegex(info, r"(?m)^ Maintainer: .+ <[^>]+@[^>]+>$")
        self.assertRegex(info, r"(?m)^ Description: \S.*\n  \S")

    def test_contains_only_the_program_its_entry_and_its_icon_owned_by_root(self):
        files = {}
        for line in run("dpkg-deb", "--contents", self.deb).splitlines():
            mode, owner, _, _, _, path = line.split(maxsplit=5)
            self.assertEqual(owner, "root/root", line)
            if not mode.startswith("d"):
                files[path] = mode
        self.assertEqual(files, {f"./usr/{path}": mode for path, mode in INSTALLED_FILES.items()})

    def test_lintian_reports_no_error(self):
        if shutil.which("lintian") is None:
            self.skipTest("lintian is not installed")
        result = subprocess.run(["lintian", "--no-cfg", self.deb],
                                capture_output=True, text=True, timeout=300)
        errors = [line for line in result.stdout.splitlines() if line.startswith("E:")]
        self.assertEqual(errors, [], result.stdout + result.stderr)


def main():
    arguments, unittest_argv = parse_options(required=("--cpack", "--build-dir", "--roster", "--fictitious-roster"),
                                             optional=("--seal-cost",), flags=("--test-tree",))
    if shutil.which("dpkg-deb") is None:
        raise Skipped("dpkg-deb is not installed: no Debian package can be checked")
    DebianPackage.cpack = arguments.cpack
    DebianPackage.build_dir = arguments.build_dir
    DebianPackage.roster = arguments.roster
    DebianPackage.fictitious_roster = arguments.fictitious_roster
    DebianPackage.test_tree = arguments.test_tree
    DebianPackage.seal_cost = arguments.seal_cost
    return run_unittest(unittest_argv)


if __name__ == "__main__":
    run_main(main)
