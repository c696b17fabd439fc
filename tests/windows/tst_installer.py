"""The installer under Wine: its own version resource, a silent install that
puts the portable folder, a start-menu shortcut and an uninstall entry in
place, the installed program started and closed, and a silent uninstall that
leaves nothing behind. With --signed-by, the installed program and
uninstaller must carry signatures that verify against that authority.

Usage: tst_installer.py --wine-run PATH --prefix DIR --installer EXE --portable DIR
       --probe EXE [--signed-by CA_PEM] [unittest options]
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
UNINSTALL_KEY = rf"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\{APP_ID}"
# Wine's own scratch: its temporary files and logs, not the installer's.
SCRATCH = ("windows/", "users/")
UNINSTALL_TIMEOUT = 30

arguments = None


class Installer(unittest.TestCase):
    def test_version_resource_is_1_0_0_0_in_chinese_prc(self):
        info = windows_resources.version_info(windows_resources.read_program_file(pefile.PE(arguments.installer)))
        self.assertEqual(windows_resources.fixed_versions(info)[1], windows_resources.VERSION_NUMBERS)
        tables = windows_resources.child(info, "StringFileInfo")[2]
        self.assertEqual([table[0].upper() for table in tables], [windows_resources.STRING_TABLE])
        self.assertEqual(windows_resources.child(tables[0], "ProductVersion")[1], VERSION)

    def test_silent_install_start_and_uninstall(self):
        with WineDesktop(arguments.wine_run, arguments.prefix, arguments.probe) as desktop:
            drive = os.path.join(arguments.prefix, "drive_c")

            def ours(files):
                return {path for path in files if not path.startswith(SCRATCH)}

            before = ours(files_under(drive))
            desktop.wine(arguments.installer, "/S")

            install_dir = os.path.join(drive, INSTALL_DIR)
            with self.subTest("the portable folder and the uninstaller are installed"):
                self.assertEqual(files_under(install_dir), files_under(arguments.portable) | {"uninstall.exe"})
            with self.subTest("start-menu shortcut to the program, with its icon"):
                with open(os.path.join(drive, SHORTCUT), "rb") as file:
                    shortcut = file.read()
                self.assertIn(f"{APP_ID}.exe".encode("utf-16-le"), shortcut)
            with self.subTest("uninstall entry"):
                status, output = desktop.wine("reg", "query", UNINSTALL_KEY, check=False)
                self.assertEqual(status, 0, "no uninstall entry")
                # reg prints in the console's code page, so only the ASCII values are compared.
                self.assertRegex(output, rf"DisplayVersion\s+REG_SZ\s+{re.escape(VERSION)}")
                self.assertRegex(output, rf"UninstallString\s+REG_SZ\s+\"C:\\Program Files\\{APP_ID}\\uninstall\.exe\"")

            if arguments.signed_by:
                for name in (f"{APP_ID}.exe", "uninstall.exe"):
                    with self.subTest(f"{name} is signed"):
                        result = subprocess.run(["osslsigncode", "verify", "-CAfile", arguments.signed_by,
                                                 "-in", os.path.join(install_dir, name)],
                                                capture_output=True, text=True, timeout=60, check=False)
                        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

            program = desktop.start(os.path.join(install_dir, f"{APP_ID}.exe"))
            self.addCleanup(stop_process, program)
            self.assertIsNotNone(desktop.window(WINDOW_TITLE),
                                 f"the installed program shows no window\n{desktop.session.all_logs()}")
            box = desktop.probe("close-box", WINDOW_TITLE)
            desktop.click(box["x"], box["y"])
            self.assertEqual(program.wait(10), 0)

            # The uninstaller runs from a copy of itself and returns at once.
            desktop.wine(os.path.join(install_dir, "uninstall.exe"), "/S")
            poll(lambda: not os.path.exists(install_dir), UNINSTALL_TIMEOUT, interval=0.2)
            self.assertEqual(ours(files_under(drive)) - before, set(), "left behind by the uninstaller")
            self.assertFalse(os.path.exists(install_dir), "the install folder remains")
            status, _ = desktop.wine("reg", "query", UNINSTALL_KEY, check=False)
            self.assertNotEqual(status, 0, "the uninstall entry remains")


def main():
    global arguments
    arguments, unittest_arguments = parse_arguments(
        ("--wine-run", "--prefix", "--installer", "--portable", "--probe"), optional=("--signed-by",))
    return run_unittest(unittest_arguments)


if __name__ == "__main__":
    run_main(main)
