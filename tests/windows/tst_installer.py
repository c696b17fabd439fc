"""The installer under Wine: its own version resource, a silent install that
puts the portable folder, a start-menu shortcut and an uninstall entry in
place, the installed program started and closed, and a silent uninstall that
leaves nothing behind; a running copy that neither another install nor the
uninstaller touches; a second install that goes into the first one's folder;
and a glyph for every character the installer shows. With --signed-by, the
installed program and uninstaller must carry signatures that verify against
that authority.

Usage: tst_installer.py --wine-run PATH --prefix DIR --installer EXE --portable DIR
       --probe EXE --texts NSH [--signed-by CA_PEM] [unittest options]
with tools/pylib on PYTHONPATH. Exits 77 (skipped) when a tool is missing."""

import os
import re
import subprocess
import unittest

import pefile

from score_query import windows_resources
from score_query.installation import PROGRAM as APP_ID, VERSION, files_under
from score_query.test_driver import run_main, run_unittest
from score_query.texts import WINDOW_TITLE
from score_query.x_session import poll, stop_process
from wine_desktop import WineDesktop, parse_arguments

SHORTCUT = "ProgramData/Microsoft/Windows/Start Menu/Programs/雁原笔试成绩查询.lnk"
INSTALL_DIR = f"Program Files/{APP_ID}"
CUSTOM_DIR = "My Apps/score query"
UNINSTALL_KEY = rf"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\{APP_ID}"
# Wine's own scratch: its temporary files and logs, not the installer's.
SCRATCH = ("windows/", "users/")
UNINSTALL_TIMEOUT = 30
# The status of an install or uninstall that a running copy stopped.
STOPPED_STATUS = 2
# NSIS's Simplified Chinese texts: the language file (with the face the pages
# are drawn in) and the Modern UI's.
NSIS_LANGUAGE = "/usr/share/nsis/Contrib/Language files/SimpChinese"

arguments = None


def windows_path(relative):
    """A path of drive C: from the path under drive_c."""
    return "C:\\" + relative.replace("/", "\\")


def unix_file(path):
    """A Unix file as Wine's drive Z: shows it."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def quoted_texts(path):
    """Every double-quoted string of an NSIS file, its $\\n line breaks taken out."""
    with open(path, encoding="utf-8-sig") as file:
        return [text.replace("$\\n", "") for text in re.findall(r'"([^"]*)"', file.read())]


def page_texts():
    """The texts of NSIS's language file (the lines that are not comments)."""
    with open(NSIS_LANGUAGE + ".nlf", encoding="utf-8-sig") as file:
        lines = [line.rstrip("\n") for line in file if not line.startswith("#")]
    return lines, lines[2]


class Installer(unittest.TestCase):
    desktop = None

    @classmethod
    def setUpClass(cls):
        cls.desktop = cls.enterClassContext(WineDesktop(arguments.wine_run, arguments.prefix, arguments.probe))
        cls.drive = os.path.join(arguments.prefix, "drive_c")

    def ours(self):
        return {path for path in files_under(self.drive) if not path.startswith(SCRATCH)}

    def run_exactly(self, command_line):
        """Runs a Windows command line as given, blanks in its last argument
        unquoted, as NSIS's /D= and _?= need them; returns its status."""
        result = self.desktop.probe("run", command_line)
        self.assertIsNotNone(result, f"{command_line} did not run")
        return result["status"]

    def uninstall_entry(self):
        status, output = self.desktop.wine("reg", "query", UNINSTALL_KEY, check=False)
        return output if status == 0 else None

    def start_installed(self, install_dir):
        program = self.desktop.start(os.path.join(install_dir, f"{APP_ID}.exe"))
        self.addCleanup(stop_process, program)
        self.assertIsNotNone(self.desktop.window(WINDOW_TITLE),
                             f"the installed program shows no window\n{self.desktop.session.all_logs()}")
        return program

    def close_program(self, program):
        box = self.desktop.probe("close-box", WINDOW_TITLE)
        self.desktop.click(box["x"], box["y"])
        self.assertEqual(program.wait(10), 0)

    def uninstall(self, install_dir):
        """The uninstaller runs from a copy of itself and returns at once."""
        self.desktop.wine(os.path.join(install_dir, "uninstall.exe"), "/S")
        poll(lambda: not os.path.exists(install_dir), UNINSTALL_TIMEOUT, interval=0.2)

    def assert_nothing_left(self, before, install_dir):
        self.assertEqual(self.ours() - before, set(), "left behind by the uninstaller")
        self.assertFalse(os.path.exists(install_dir), "the install folder remains")
        self.assertIsNone(self.uninstall_entry(), "the uninstall entry remains")

    def test_version_resource_is_1_0_0_0_in_chinese_prc(self):
        info = windows_resources.version_info(windows_resources.read_program_file(pefile.PE(arguments.installer)))
        self.assertEqual(windows_resources.fixed_versions(info)[1], windows_resources.VERSION_NUMBERS)
        tables = windows_resources.child(info, "StringFileInfo")[2]
        self.assertEqual([table[0].upper() for table in tables], [windows_resources.STRING_TABLE])
        self.assertEqual(windows_resources.child(tables[0], "ProductVersion")[1], VERSION)

    def test_silent_install_start_and_uninstall(self):
        before = self.ours()
        self.desktop.wine(arguments.installer, "/S")

        install_dir = os.path.join(self.drive, INSTALL_DIR)
        with self.subTest("the portable folder and the uninstaller are installed"):
            self.assertEqual(files_under(install_dir), files_under(arguments.portable) | {"uninstall.exe"})
        with self.subTest("start-menu shortcut to the program, with its icon"):
            with open(os.path.join(self.drive, SHORTCUT), "rb") as file:
                shortcut = file.read()
            self.assertIn(f"{APP_ID}.exe".encode("utf-16-le"), shortcut)
        with self.subTest("uninstall entry"):
            entry = self.uninstall_entry()
            self.assertIsNotNone(entry, "no uninstall entry")
            # reg prints in the console's code page, so only the ASCII values are compared.
            self.assertRegex(entry, rf"DisplayVersion\s+REG_SZ\s+{re.escape(VERSION)}")
            self.assertRegex(entry, rf"UninstallString\s+REG_SZ\s+\"C:\\Program Files\\{APP_ID}\\uninstall\.exe\"")
            self.assertRegex(entry, rf"InstallLocation\s+REG_SZ\s+C:\\Program Files\\{APP_ID}\s")
            # In KiB: what the installed files take, each file rounded up at most.
            estimated = re.search(r"EstimatedSize\s+REG_DWORD\s+0x([0-9a-f]+)", entry)
            self.assertIsNotNone(estimated, "no EstimatedSize")
            paths = [os.path.join(install_dir, path) for path in files_under(arguments.portable)]
            total = sum(os.path.getsize(path) for path in paths)
            self.assertLessEqual(total, int(estimated[1], 16) * 1024)
            self.assertLessEqual(int(estimated[1], 16) * 1024, total + 1024 * len(paths))

        if arguments.signed_by:
            for name in (f"{APP_ID}.exe", "uninstall.exe"):
                with self.subTest(f"{name} is signed"):
                    result = subprocess.run(["osslsigncode", "verify", "-CAfile", arguments.signed_by,
                                             "-in", os.path.join(install_dir, name)],
                                            capture_output=True, text=True, timeout=60, check=False)
                    self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

        self.close_program(self.start_installed(install_dir))
        self.uninstall(install_dir)
        self.assert_nothing_left(before, install_dir)

    def installed_state(self, install_dir):
        """Every installed file with its size and time, the shortcut's, and the entry."""
        paths = [os.path.join(install_dir, path) for path in files_under(install_dir)]
        paths.append(os.path.join(self.drive, SHORTCUT))
        return {path: (os.stat(path).st_size, os.stat(path).st_mtime_ns) for path in paths}, self.uninstall_entry()

    def test_a_running_copy_is_neither_overwritten_nor_removed(self):
        before = self.ours()
        install_dir = os.path.join(self.drive, INSTALL_DIR)
        installer, uninstaller = unix_file(arguments.installer), windows_path(INSTALL_DIR)
        self.desktop.wine(arguments.installer, "/S")
        program = self.start_installed(install_dir)
        installed = self.installed_state(install_dir)
        # The uninstaller run in place (_?=) is the one whose status can be read.
        for what, command_line in (("silent install", f'"{installer}" /S'),
                                   ("silent uninstall", f'"{uninstaller}\\uninstall.exe" /S _?={uninstaller}')):
            with self.subTest(what):
                self.assertEqual(self.run_exactly(command_line), STOPPED_STATUS)
                self.assertEqual(self.installed_state(install_dir), installed, "the install changed")
                self.assertIsNotNone(self.desktop.window(WINDOW_TITLE, timeout=0), "the program was closed")
        self.close_program(program)
        self.uninstall(install_dir)
        self.assert_nothing_left(before, install_dir)

    def test_a_second_install_goes_into_the_first_ones_folder(self):
        before = self.ours()
        installer = unix_file(arguments.installer)
        custom_dir = os.path.join(self.drive, CUSTOM_DIR)
        self.assertEqual(self.run_exactly(f'"{installer}" /S /D={windows_path(CUSTOM_DIR)}'), 0)
        self.assertEqual(self.run_exactly(f'"{installer}" /S'), 0)
        self.assertFalse(os.path.exists(os.path.join(self.drive, INSTALL_DIR)), "a second copy in Program Files")
        self.assertEqual(files_under(custom_dir), files_under(arguments.portable) | {"uninstall.exe"})
        self.assertRegex(self.uninstall_entry() or "",
                         rf"UninstallString\s+REG_SZ\s+\"{re.escape(windows_path(CUSTOM_DIR))}\\uninstall\.exe\"")
        self.uninstall(custom_dir)
        self.assert_nothing_left(before, custom_dir)

    def test_the_installers_face_has_every_character_it_shows(self):
        pages, face = page_texts()
        texts = "".join(quoted_texts(arguments.texts) + quoted_texts(NSIS_LANGUAGE + ".nsh") + pages)
        characters = "".join(sorted({character for character in texts if ord(character) > 0x7f}))
        served = {entry["asked"]: entry for entry in self.desktop.probe("faces", characters)}
        self.assertIn(face, served, f"the probe does not ask for {face}")
        self.assertTrue(served[face]["family"], f"{face} is no font family of the prefix: {served[face]}")
        self.assertEqual(served[face]["missing"], 0, f"{face} lacks glyphs: {served[face]}")


def main():
    global arguments
    arguments, unittest_arguments = parse_arguments(
        ("--wine-run", "--prefix", "--installer", "--portable", "--probe", "--texts"), optional=("--signed-by",))
    return run_unittest(unittest_arguments)


if __name__ == "__main__":
    run_main(main)
