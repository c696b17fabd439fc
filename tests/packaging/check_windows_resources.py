"""Compiles the program file's resource script with MinGW's windres and reads
the compiled resources back as Windows would: the version resource and the
program icon."""

import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

RT_ICON, RT_GROUP_ICON, RT_VERSION = 3, 14, 16
CHINESE_PRC = 0x0804
UNICODE_CODE_PAGE = 1200
FIXED_FILE_INFO_SIGNATURE = 0xFEEF04BD
SKIP = 77


def read_id(data, position):
    """A resource type or name: an ordinal after 0xFFFF, or a zero-ended UTF-16 text."""
    if struct.unpack_from("<H", data, position)[0] == 0xFFFF:
        return struct.unpack_from("<H", data, position + 2)[0], position + 4
    end = position
    while struct.unpack_from("<H", data, end)[0] != 0:
        end += 2
    return data[position:end].decode("utf-16-le"), end + 2


def align4(position):
    return (position + 3) & ~3


def read_res(path):
    """The entries of a .res file as (type, name, language, data)."""
    with open(path, "rb") as file:
        data = file.read()
    entries, position = [], 0
    while position < len(data):
        data_size, header_size = struct.unpack_from("<II", data, position)
        kind, after = read_id(data, position + 8)
        name, after = read_id(data, after)
        language = struct.unpack_from("<H", data, align4(after) + 6)[0]
        body = data[position + header_size:position + header_size + data_size]
        if data_size:
            entries.append((kind, name, language, body))
        position = align4(position + header_size + data_size)
    return entries


def read_version_node(data, position=0):
    """One node of a VS_VERSIONINFO tree: (key, value, children)."""
    length, value_length, value_type = struct.unpack_from("<HHH", data, position)
    end = position + length
    key, after = read_id(data, position + 6)
    value_start = align4(after)
    value_bytes = value_length * 2 if value_type == 1 else value_length
    value = data[value_start:value_start + value_bytes]
    if value_type == 1:
        value = value.decode("utf-16-le").rstrip("\0")
    children, child = [], align4(value_start + value_bytes)
    while child < end:
        node, child = read_version_node(data, child)
        children.append(node)
    return (key, value, children), align4(end)


def child(node, key):
    matches = [entry for entry in node[2] if entry[0].lower() == key.lower()]
    if len(matches) != 1:
        raise AssertionError(f"{node[0]} has {len(matches)} children named {key}")
    return matches[0]


class CompiledResources(unittest.TestCase):
    windres = None
    preprocessor = None
    script = None

    @classmethod
    def setUpClass(cls):
        cls._output = tempfile.TemporaryDirectory(prefix="score-query-res-")
        res = os.path.join(cls._output.name, "program.res")
        subprocess.run([cls.windres, f"--preprocessor={cls.preprocessor}", "--preprocessor-arg=-DRC_INVOKED",
                        "-I", os.path.dirname(cls.script), "-i", cls.script, "-O", "res", "-o", res],
                       check=True, timeout=60)
        cls.entries = read_res(res)

    @classmethod
    def tearDownClass(cls):
        cls._output.cleanup()

    def of_type(self, kind):
        return [entry for entry in self.entries if entry[0] == kind]

    def version_info(self):
        versions = self.of_type(RT_VERSION)
        self.assertEqual(len(versions), 1)
        return read_version_node(versions[0][3])[0]

    def test_every_resource_is_in_chinese_prc(self):
        self.assertTrue(self.entries)
        for kind, name, language, _ in self.entries:
            self.assertEqual(language, CHINESE_PRC, f"resource {kind}/{name}")

    def test_file_and_product_version_are_1_0_0_0(self):
        info = self.version_info()
        self.assertEqual(info[0], "VS_VERSION_INFO")
        signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", info[1])
        self.assertEqual(signature, FIXED_FILE_INFO_SIGNATURE)
        self.assertEqual((file_ms, file_ls), (0x00010000, 0))
        self.assertEqual((product_ms, product_ls), (0x00010000, 0))
        strings = child(child(info, "StringFileInfo"), "080404B0")
        for key in ("FileVersion", "ProductVersion"):
            self.assertEqual(child(strings, key)[1], "1.0.0.0", key)

    def test_translation_is_chinese_prc_with_the_unicode_code_page(self):
        translation = child(child(self.version_info(), "VarFileInfo"), "Translation")[1]
        self.assertEqual(struct.unpack("<HH", translation), (CHINESE_PRC, UNICODE_CODE_PAGE))

    def test_program_icon_is_one_48_by_48_image_with_256_colours(self):
        groups = self.of_type(RT_GROUP_ICON)
        self.assertEqual(len(groups), 1)
        _, kind, count = struct.unpack_from("<HHH", groups[0][3])
        self.assertEqual((kind, count), (1, 1))
        width, height, colours, _, _, bit_count, _, icon_id = struct.unpack_from("<BBBBHHIH", groups[0][3], 6)
        self.assertEqual((width, height, colours, bit_count), (48, 48, 0, 8))

        images = [entry[3] for entry in self.of_type(RT_ICON) if entry[1] == icon_id]
        self.assertEqual(len(images), 1)
        _, bitmap_width, bitmap_height, _, bitmap_bits, _, _, _, _, used, _ = struct.unpack_from(
            "<IiiHHIIiiII", images[0])
        # The bitmap holds the colour rows and the transparency mask.
        self.assertEqual((bitmap_width, bitmap_height, bitmap_bits), (48, 96, 8))
        self.assertIn(used, (0, 256))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--script", required=True)
    args, rest = parser.parse_known_args()
    windres = shutil.which("x86_64-w64-mingw32-windres")
    preprocessor = shutil.which("x86_64-w64-mingw32-cpp") or shutil.which("cpp")
    if windres is None or preprocessor is None:
        print("windres of binutils-mingw-w64-x86-64, or a C preprocessor, is not installed")
        return SKIP
    CompiledResources.windres = windres
    CompiledResources.preprocessor = preprocessor
    CompiledResources.script = args.script
    result = unittest.main(argv=[sys.argv[0], *rest], exit=False, verbosity=2).result
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
