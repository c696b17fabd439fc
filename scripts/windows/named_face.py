"""named_face.py SOURCE FAMILY OUTPUT: writes the first face of the font file
SOURCE (.ttf, .otf or .ttc) as OUTPUT, with FAMILY as its only family name,
so that a font folder holds a face under a Windows family name such as 宋体."""

import sys

from fontTools.ttLib import TTFont

FAMILY_NAME_IDS = (1, 4, 16)
WINDOWS, UNICODE_BMP, ENGLISH_US = 3, 1, 0x409


def main():
    source, family, output = sys.argv[1:]
    font = TTFont(source, fontNumber=0, lazy=False)
    names = font["name"]
    names.names = [record for record in names.names if record.nameID not in FAMILY_NAME_IDS]
    for name_id in FAMILY_NAME_IDS:
        names.setName(family, name_id, WINDOWS, UNICODE_BMP, ENGLISH_US)
    font.save(output)


if __name__ == "__main__":
    main()
