"""Reads the built program file's resources back as Windows reads them (with
pefile): a GUI-subsystem program, its version resource and its icon, which
must be resources/icon.ico's image.

Usage: tst_exe_resources.py --exe EXE --icon ICO [unittest options]"""

import struct
import unittest

import pefile

from score_query import windows_resources
from score_query.test_driver import parse_options, run_main, run_unittest

GUI_SUBSYSTEM = pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_GUI"]

arguments = None


def ico_images(path):
    """(width, height, bit count, image bytes) of every image of an .ico file."""
    with open(path, "rb") as file:
        data = file.read()
    _, kind, count = struct.unpack_from("<HHH", data)
    assert kind == 1, "not an icon file"
    images = []
    for index in range(count):
        width, height, _, _, _, bits, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * index)
        images.append((width or 256, height or 256, bits, data[offset:offset + size]))
    return images


class ProgramFile(windows_resources.ResourceChecks, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.pe = pefile.PE(arguments.exe)
        cls.entries = windows_resources.read_program_file(cls.pe)

    def test_is_a_gui_program_without_a_console(self):
        self.assertEqual(self.pe.OPTIONAL_HEADER.Subsystem, GUI_SUBSYSTEM)

    def test_icon_is_the_program_icon(self):
        width, height, _, bits, _ = self.icon_group()
        expected = [image for image in ico_images(arguments.icon) if image[:3] == (width, height, bits)]
        self.assertEqual(len(expected), 1, f"{arguments.icon} has no single {width} x {height} {bits}-bit image")
        self.assertEqual(self.icon_image(), expected[0][3], "the icon differs from the program icon's image")


def main():
    global arguments
    arguments, unittest_argv = parse_options(required=("--exe", "--icon"))
    return run_unittest(unittest_argv)


if __name__ == "__main__":
    run_main(main)
