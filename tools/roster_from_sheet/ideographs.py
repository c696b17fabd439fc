"""The CJK Unified Ideographs, all blocks, as the roster's name rule counts
them; the same ranges as roster_compiler's."""

BASIC = (0x4E00, 0x9FFF, "基本区")
# Unicode's blocks, so that characters added to a block later count as well;
# the twelve unified ideographs among the compatibility ideographs are listed one by one.
BLOCKS = [
    (0x3400, 0x4DBF, "扩展 A 区"),
    BASIC,
    *((c, c, "兼容区中的统一汉字") for c in (0xFA0E, 0xFA0F, 0xFA11, 0xFA13, 0xFA14, 0xFA1F, 0xFA21, 0xFA23,
                                          0xFA24, 0xFA27, 0xFA28, 0xFA29)),
    (0x20000, 0x2A6DF, "扩展 B 区"),
    (0x2A700, 0x2B73F, "扩展 C 区"),
    (0x2B740, 0x2B81F, "扩展 D 区"),
    (0x2B820, 0x2CEAF, "扩展 E 区"),
    (0x2CEB0, 0x2EBEF, "扩展 F 区"),
    (0x2EBF0, 0x2EE5F, "扩展 I 区"),
    (0x30000, 0x3134F, "扩展 G 区"),
    (0x31350, 0x323AF, "扩展 H 区"),
    (0x323B0, 0x3347F, "扩展 J 区"),
]


def block_of(character):
    """The name of the ideograph block holding the character, or None."""
    code = ord(character)
    return next((name for first, last, name in BLOCKS if first <= code <= last), None)


def outside_basic(name):
    """The characters of a name beyond the basic block, with their blocks."""
    return [(c, block_of(c)) for c in name if block_of(c) not in (None, BASIC[2])]
