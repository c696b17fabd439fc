"""What the Windows program file's resources must hold, and how to read them:
from the .res file that windres compiles the resource script into, or from a
built program file (with pefile). Both hold the same binary resources, which
ResourceChecks checks."""

import struct

from score_query.installation import VERSION
from score_query.texts import WINDOW_TITLE

RT_ICON, RT_GROUP_ICON, RT_VERSION = 3, 14, 16
CHINESE_PRC = 0x0804
UNICODE_CODE_PAGE = 1200
# FileVersionMS and FileVersionLS (and the product's) of 1.0.0.0.
VERSION_NUMBERS = (0x00010000, 0)
STRING_TABLE = f"{CHINESE_PRC:04X}{UNICODE_CODE_PAGE:04X}"
STRINGS = {"FileVersion": VERSION, "ProductVersion": VERSION, "FileDescription": WINDOW_TITLE,
           "ProductName": WINDOW_TITLE}
# A test tree's program is a special build, and says so in its description.
VS_FF_SPECIALBUILD = 0x20
TEST_MARK = "（TEST-ONLY：测试用，不得发布）"
# (width, height, colours, bit count) in the icon group; 0 colours means 256.
ICON = (48, 48, 0, 8)
FIXED_FILE_INFO_SIGNATURE = 0xFEEF04BD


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


def read_program_file(pe):
    """The resources of a pefile.PE as (type, name, language, data)."""
    def key(entry):
        return entry.id if entry.id is not None else str(entry.name)

    return [(key(kind), key(name), language.id,
             pe.get_data(language.data.struct.OffsetToData, language.data.struct.Size))
            for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries
            for name in kind.directory.entries
            for language in name.directory.entries]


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
    children, child_position = [], align4(value_start + value_bytes)
    while child_position < end:
        node, child_position = read_version_node(data, child_position)
        children.append(node)
    return (key, value, children), align4(end)


def child(node, key):
    matches = [entry for entry in node[2] if entry[0].lower() == key.lower()]
    if len(matches) != 1:
        raise AssertionError(f"{node[0]} has {len(matches)} children named {key}")
    return matches[0]


def version_info(entries):
    """The one version resource's tree."""
    versions = [entry for entry in entries if entry[0] == RT_VERSION]
    if len(versions) != 1:
        raise AssertionError(f"{len(versions)} version resources")
    return read_version_node(versions[0][3])[0]


def fixed_versions(info):
    """((FileVersionMS, FileVersionLS), (ProductVersionMS, ProductVersionLS))."""
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", info[1])
    if signature != FIXED_FILE_INFO_SIGNATURE:
        raise AssertionError(f"no VS_FIXEDFILEINFO: signature {signature:#x}")
    return (file_ms, file_ls), (product_ms, product_ls)


def file_flags(info):
    return struct.unpack_from("<8I", info[1])[7]


class ResourceChecks:
    """The checks both ways of reading share, for a unittest.TestCase that
    sets entries in its setUpClass."""
    entries = None

    def of_type(self, kind):
        return [entry for entry in self.entries if entry[0] == kind]

    def test_every_resource_of_the_program_is_in_chinese_prc(self):
        ours = [entry for entry in self.entries if entry[0] in (RT_ICON, RT_GROUP_ICON, RT_VERSION)]
        self.assertTrue(ours)
        for kind, name, language, _ in ours:
            self.assertEqual(language, CHINESE_PRC, f"resource {kind}/{name}")

    def test_file_and_product_version_are_1_0_0_0(self):
        info = version_info(self.entries)
        self.assertEqual(info[0], "VS_VERSION_INFO")
        self.assertEqual(fixed_versions(info), (VERSION_NUMBERS, VERSION_NUMBERS))
        tables = child(info, "StringFileInfo")[2]
        self.assertEqual([table[0].upper() for table in tables], [STRING_TABLE])
        expected = dict(STRINGS)
        if file_flags(info) & VS_FF_SPECIALBUILD:
            expected.update(FileDescription=WINDOW_TITLE + TEST_MARK, SpecialBuild="TEST-ONLY")
        for key, value in expected.items():
            self.assertEqual(child(tables[0], key)[1], value, key)

    def test_translation_is_chinese_prc_with_the_unicode_code_page(self):
        translation = child(child(version_info(self.entries), "VarFileInfo"), "Translation")[1]
        self.assertEqual(struct.unpack("<HH", translation), (CHINESE_PRC, UNICODE_CODE_PAGE))

    def icon_group(self):
        """(width, height, colours, bit count, image id) of the one image of the one icon group."""
        groups = self.of_type(RT_GROUP_ICON)
        self.assertEqual(len(groups), 1)
        _, kind, count = struct.unpack_from("<HHH", groups[0][3])
        self.assertEqual((kind, count), (1, 1))
        width, height, colours, _, _, bit_count, _, icon_id = struct.unpack_from("<BBBBHHIH", groups[0][3], 6)
        return width, height, colours, bit_count, icon_id

    def icon_image(self):
        icon_id = self.icon_group()[4]
        images = [entry[3] for entry in self.of_type(RT_ICON) if entry[1] == icon_id]
        self.assertEqual(len(images), 1)
        return images[0]

    def test_program_icon_is_one_48_by_48_image_with_256_colours(self):
        self.assertEqual(self.icon_group()[:4], ICON)
        _, bitmap_width, bitmap_height, _, bitmap_bits, _, _, _, _, used, _ = struct.unpack_from(
            "<IiiHHIIiiII", self.icon_image())
        # The bitmap holds the colour rows and the transparency mask.
        self.assertEqual((bitmap_width, bitmap_height, bitmap_bits), (ICON[0], 2 * ICON[1], ICON[3]))
        self.assertIn(used, (0, 256))
