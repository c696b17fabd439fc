"""Installs the build tree into a fresh prefix and checks what a desktop user
gets: the program, a valid desktop entry that starts it, and its icon."""

import os
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest

from score_query.installation import INSTALLED_FILES, PROGRAM, files_under
from score_query.test_driver import Skipped, parse_options, run_main, run_unittest

try:
    from PIL import Image
except ImportError:
    Image = None


def parse_desktop_entry(path):
    """The keys of the [Desktop Entry] group, localised keys included."""
    entry, group = {}, None
    with open(path, encoding="utf-8") as file:
        for line in file:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            if line.startswith("["):
                group = line
            elif group == "[Desktop Entry]":
                key, _, value = line.partition("=")
                entry[key.strip()] = value.strip()
    return entry


class InstalledTree(unittest.TestCase):
    cmake = None
    build_dir = None

    @classmethod
    def setUpClass(cls):
        cls._prefix = tempfile.TemporaryDirectory(prefix="score-query-install-")
        cls.prefix = cls._prefix.name
        result = subprocess.run([cls.cmake, "--install", cls.build_dir, "--prefix", cls.prefix],
                                capture_output=True, text=True, timeout=120)
        if result.returncode != 0:
            cls._prefix.cleanup()
            raise AssertionError(f"cmake --install failed:\n{result.stdout}{result.stderr}")
        cls.entry_path = os.path.join(cls.prefix, f"share/applications/{PROGRAM}.desktop")

    @classmethod
    def tearDownClass(cls):
        cls._prefix.cleanup()

    def test_installs_the_program_its_entry_and_its_icon_and_nothing_else(self):
        self.assertEqual(files_under(self.prefix), set(INSTALLED_FILES))

    def test_program_is_executable_by_everyone(self):
        mode = os.stat(os.path.join(self.prefix, "bin", PROGRAM)).st_mode
        for bit in (stat.S_IXUSR, stat.S_IXGRP, stat.S_IXOTH):
            self.assertTrue(mode & bit, oct(mode))

    def test_desktop_entry_passes_the_validator_without_remarks(self):
        validator = shutil.which("desktop-file-validate")
        if validator is None:
            self.skipTest("desktop-file-validate is not installed")
        result = subprocess.run([validator, self.entry_path], capture_output=True, text=True, timeout=30)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout + result.stderr, "")

    def test_desktop_entry_starts_the_installed_program_without_arguments(self):
        entry = parse_desktop_entry(self.entry_path)
        self.assertEqual(entry.get("Type"), "Application")
        self.assertEqual(entry.get("Exec"), PROGRAM)
        self.assertEqual(entry.get("Terminal"), "false")
        self.assertTrue(os.path.isfile(os.path.join(self.prefix, "bin", entry["Exec"])))
        self.assertIn("Education", entry.get("Categories", "").split(";"))

    def test_desktop_entry_names_the_program_in_english_and_chinese(self):
        entry = parse_desktop_entry(self.entry_path)
        for key in ("Name", "Comment"):
            self.assertTrue(entry.get(key), key)
            localised = entry.get(f"{key}[zh_CN]", "")
            self.assertTrue(any("\u4e00" <= character <= "\u9fff" for character in localised),
                            f"{key}[zh_CN] = {localised!r}")

    def test_icon_is_found_by_the_entry_name_and_is_48_by_48_with_a_palette(self):
        entry = parse_desktop_entry(self.entry_path)
        icon = os.path.join(self.prefix, "share/icons/hicolor/48x48/apps", entry.get("Icon", "") + ".png")
        self.assertTrue(os.path.isfile(icon), icon)
        with Image.open(icon) as image:
            self.assertEqual(image.format, "PNG")
            self.assertEqual(image.size, (48, 48))
            self.assertEqual(image.mode, "P", "a palette image")
            self.assertLessEqual(len(image.getpalette()) // 3, 256)


def main():
    arguments, unittest_argv = parse_options(required=("--cmake", "--build-dir"))
    if Image is None:
        raise Skipped(f"Pillow is not importable by {sys.executable}")
    InstalledTree.cmake = arguments.cmake
    InstalledTree.build_dir = arguments.build_dir
    return run_unittest(unittest_argv)


if __name__ == "__main__":
    run_main(main)
