"""Reads a CSV, or Excel's tab-separated "Unicode text", in UTF-8, UTF-16
(with or without its byte order mark) or GB18030, which holds GBK; separated
by commas, semicolons or tabs, whichever the first line uses."""

import codecs
import csv
import io

from sheet_files import Cell, FileError, Grid

SEPARATORS = (",", "\t", ";")
HEADER_SEARCH_LINES = 20
# Text never holds these; a few stray ones are the cells' own fault and are refused there.
CONTROL_BYTES = set(range(0x20)) - {0x09, 0x0A, 0x0D}


def utf16_without_mark(data):
    """"le" or "be" when every other byte is zero, as in UTF-16 text of mostly ASCII."""
    sample = data[:4096]
    half = len(sample) // 2
    if half < 2:
        return None
    if sample[1::2].count(0) > half * 0.4:
        return "le"
    if sample[0::2].count(0) > half * 0.4:
        return "be"
    return None


def looks_like_text(data):
    if data.startswith((codecs.BOM_UTF16_LE, codecs.BOM_UTF16_BE)) or utf16_without_mark(data):
        return True
    sample = data[:65536]
    return sum(1 for byte in sample if byte in CONTROL_BYTES) <= max(2, len(sample) // 1000)


def decode_text(data):
    if data.startswith(codecs.BOM_UTF16_LE) or data.startswith(codecs.BOM_UTF16_BE):
        return data.decode("utf-16")
    order = utf16_without_mark(data)
    if order:
        return data.decode(f"utf-16-{order}")
    try:
        return data.decode("utf-8-sig")
    except UnicodeDecodeError:
        pass
    try:
        return data.decode("gb18030")
    except UnicodeDecodeError as error:
        raise FileError("CSV 文件既不是 UTF-8、UTF-16 也不是 GBK/GB18030 编码："
                        "请在 Excel 或 WPS 中另存为「CSV UTF-8」或 .xlsx") from error


def separator_of(lines):
    """The separator a line uses most, outside quotes, in the line of the first
    few that has the most of them (a title line above has none); a comma by default."""
    best, most = ",", 0
    for line in lines:
        counts = dict.fromkeys(SEPARATORS, 0)
        quoted = False
        for c in line:
            quoted = quoted != (c == '"')
            if not quoted and c in counts:
                counts[c] += 1
        separator = max(counts, key=counts.get)
        if counts[separator] > most:
            best, most = separator, counts[separator]
    return best


def read_text(data):
    text = decode_text(data)
    if "\x00" in text:
        raise FileError("文件中有空字符（\\0），不是 CSV 文本：请确认选对了文件，或另存为 .xlsx 后再转换")
    first_lines = text.lstrip("\r\n").split("\n", HEADER_SEARCH_LINES)[:HEADER_SEARCH_LINES]
    csv.field_size_limit(max(len(text), 131072))
    reader = csv.reader(io.StringIO(text, newline=""), delimiter=separator_of(first_lines))
    cells = {}
    try:
        for row, record in enumerate(reader, start=1):
            for column, value in enumerate(record):
                cells[(row, column)] = Cell(value if value != "" else None, "@")
    except csv.Error as error:
        raise FileError(f"CSV 第 {reader.line_num} 行无法读取（{error}）：请检查引号是否成对") from error
    return Grid(None, cells)


