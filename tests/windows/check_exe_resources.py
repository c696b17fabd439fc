"""Reads the built program file's resources back as Windows reads them (with
pefile): a GUI-subsystem program, its version resource and its icon, which
must be resources/icon.ico's image.

Usage: check_exe_resources.py --exe EXE --icon ICO [unittest options]"""

import argparse
import struct
import sys
import unittest

import pefile

CHINESE_PRC = 0x0804
UNICODE_CODE_PAGE = 1200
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


class ProgramFile(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.pe = pefile.PE(arguments.exe)
        cls.resources = {}
        for kind in cls.pe.DIRECTORY_ENTRY_RESOURCE.entries:
            for name in kind.directory.entries:
                for language in name.directory.entries:
                    cls.resources[(kind.id, name.id, language.id)] = cls.pe.get_data(
                        language.data.struct.OffsetToData, language.data.struct.Size)

    def of_type(self, type_name):
        kind = pefile.RESOURCE_TYPE[type_name]
        return {key: data for key, data in self.resources.items() if key[0] == kind}

    def test_is_a_gui_program_without_a_console(self):
        self.assertEqual(self.pe.OPTIONAL_HEADER.Subsystem, GUI_SUBSYSTEM)

    def test_every_resource_is_in_chinese_prc(self):
        kinds = {pefile.RESOURCE_TYPE[name] for name in ("RT_ICON", "RT_GROUP_ICON", "RT_VERSION")}
        ours = [key for key in self.resources if key[0] in kinds]
        self.assertTrue(ours)
        for key in ours:
            self.assertEqual(key[2], CHINESE_PRC, f"resource {key}")

    def test_version_is_1_0_0_0_in_chinese_prc_with_the_unicode_code_page(self):
        fixed = self.pe.VS_FIXEDFILEINFO[0]
        self.assertEqual((fixed.FileVersionMS, fixed.FileVersionLS), (0x00010000, 0))
        self.assertEqual((fixed.ProductVersionMS, fixed.ProductVersionLS), (0x00010000, 0))
        tables = [table for info in self.pe.FileInfo[0] if info.Key == b"StringFileInfo"
                  for table in info.StringTable]
        self.assertEqual([table.LangID for table in tables], [b"080404B0"])
        self.assertEqual(tables[0].entries[b"FileVersion"], b"1.0.0.0")
        self.assertEqual(tables[0].entries[b"ProductVersion"], b"1.0.0.0")
        translations = [var.entry[b"Translation"] for info in self.pe.FileInfo[0] if info.Key == b"VarFileInfo"
                        for var in info.Var]
        self.assertEqual(translations, [f"{CHINESE_PRC:#06x} {UNICODE_CODE_PAGE:#06x}"])

    def test_icon_is_the_program_icon(self):
        groups = list(self.of_type("RT_GROUP_ICON").values())
        self.assertEqual(len(groups), 1)
        _, kind, count = struct.unpack_from("<HHH", groups[0])
        self.assertEqual((kind, count), (1, 1))
        width, height, _, _, _, bits, _, icon_id = struct.unpack_from("<BBBBHHIH", groups[0], 6)
        self.assertEqual((width, height, bits), (48, 48, 8))
        images = [data for key, data in self.of_type("RT_ICON").items() if key[1] == icon_id]
        self.assertEqual(len(images), 1)
        expected = [image for image in ico_images(arguments.icon) if image[:3] == (48, 48, 8)]
        self.assertEqual(len(expected), 1, f"{arguments.icon} has no single 48 x 48 8-bit image")
        self.assertEqual(images[0], expected[0][3], "the icon differs from the program icon's image")


def main():
    global arguments
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--exe", required=True)
    parser.add_argument("--icon", required=True)
    arguments, rest = parser.parse_known_args()
    result = unittest.main(argv=[sys.argv[0], *rest], exit=False, verbosity=2).result
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
