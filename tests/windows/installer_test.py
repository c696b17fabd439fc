"""The installer under Wine: its own version resource, a silent install that
puts the portable folder, a start-menu shortcut and an uninstall entry in
place, the installed program started and closed, and a silent uninstall that
leaves nothing behind.

Usage: installer_test.py --wine-run PATH --prefix DIR --installer EXE --portable DIR
       --probe EXE [unittest options]
with tests/support on PYTHONPATH. Exits 77 (skipped) when a tool is missing."""

import os
import unittest

import pefile

from wine_desktop import WineDesktop, parse_arguments
from x_session import poll, stop_process

APP_ID = "yanyuan-score-query"
QUERY_WINDOW_TITLE = "2019年雁原事业单位公开招聘工作人员笔试成绩查询软件"
SHORTCUT = "ProgramData/Microsoft/Windows/Start Menu/Programs/雁原笔试成绩查询.lnk"
INSTALL_DIR = f"Program Files/{APP_ID}"
UNINSTALL_KEY = rf"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\{APP_ID}"
# Wine's own scratch: its temporary files and logs, not the installer's.
SCRATCH = ("windows/", "users/")
UNINSTALL_TIMEOUT = 30

arguments = None


def files_under(top):
    found = set()
    for folder, _, names in os.walk(top):
        for name in names:
            found.add(os.path.relpath(os.path.join(folder, name), top))
    return found


class Installer(unittest.TestCase):
    def test_version_resource_is_1_0_0_0_in_chinese_prc(self):
        pe = pefile.PE(arguments.installer)
        fixed = pe.VS_FIXEDFILEINFO[0]
        self.assertEqual((fixed.ProductVersionMS, fixed.ProductVersionLS), (0x00010000, 0))
        tables = [table for info in pe.FileInfo[0] if info.Key == b"StringFileInfo" for table in info.StringTable]
        self.assertEqual([table.LangID.upper() for table in tables], [b"080404B0"])
        self.assertEqual(tables[0].entries[b"ProductVersion"], b"1.0.0.0")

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
                self.assertRegex(output, r"DisplayVersion\s+REG_SZ\s+1\.0\.0\.0")
                self.assertRegex(output, rf"UninstallString\s+REG_SZ\s+\"C:\\Program Files\\{APP_ID}\\uninstall\.exe\"")

            program = desktop.start(os.path.join(install_dir, f"{APP_ID}.exe"))
            self.addCleanup(stop_process, program)
            self.assertIsNotNone(desktop.window(QUERY_WINDOW_TITLE),
                                 f"the installed program shows no window\n{desktop.session.all_logs()}")
            box = desktop.probe("close-box", QUERY_WINDOW_TITLE)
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
        ("--wine-run", "--prefix", "--installer", "--portable", "--probe"))
    unittest.main(argv=unittest_arguments, verbosity=2)


if __name__ == "__main__":
    main()
