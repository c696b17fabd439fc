"""Reads one table of an OpenDocument spreadsheet (.ods, as LibreOffice and
WPS save it) from its XML, streaming: repeated empty rows and cells cost
nothing. The file records each cell's shown text beside its value, so what
a format shows is read, not worked out."""

import io
import re
import zipfile
import xml.etree.ElementTree as ElementTree

from sheet_files import Cell, FileError, Grid, pick_sheet

TABLE = "urn:oasis:names:tc:opendocument:xmlns:table:1.0"
OFFICE = "urn:oasis:names:tc:opendocument:xmlns:office:1.0"
TEXT = "urn:oasis:names:tc:opendocument:xmlns:text:1.0"
MAX_COLUMNS = 16384
MAX_ROWS = 1048576
# Repeats make few bytes many cells; a roster fills some thousands.
MAX_FILLED_CELLS = 500000
NUMBER = re.compile(r"\s*[-+]?([0-9]+(\.[0-9]*)?|\.[0-9]+)([eE][-+]?[0-9]+)?\s*")
ERROR = re.compile(r"#(DIV/0!|N/A|NAME\?|NULL!|NUM!|REF!|VALUE!)|Err:\d+")


def attribute(element, space, name, default=None):
    return element.get(f"{{{space}}}{name}", default)


def repeats(element, name, limit):
    count = attribute(element, TABLE, name, "1")
    return min(int(count), limit) if count.isdigit() and int(count) > 0 else 1


def paragraph_text(paragraph):
    out = paragraph.text or ""
    for child in paragraph:
        tag = child.tag.rsplit("}", 1)[-1]
        if tag == "s":
            out += " " * repeats_of_spaces(child)
        elif tag == "tab":
            out += "\t"
        elif tag == "line-break":
            out += "\n"
        else:
            out += paragraph_text(child)
        out += child.tail or ""
    return out


def repeats_of_spaces(element):
    count = attribute(element, TEXT, "c", "1")
    return min(int(count), 1000) if count.isdigit() else 1


def read_cell(element):
    shown = "\n".join(paragraph_text(p) for p in element.findall(f"{{{TEXT}}}p"))
    kind = attribute(element, OFFICE, "value-type")
    formula = attribute(element, TABLE, "formula")
    if formula is not None and ERROR.fullmatch(shown):
        return Cell(error=shown)
    if kind in ("float", "percentage", "currency"):
        number = attribute(element, OFFICE, "value", "")
        if not NUMBER.fullmatch(number):
            return Cell(uncached=True) if formula is not None and not number else Cell(unreadable=number or shown)
        value = float(number)
        return Cell(int(value) if value.is_integer() and abs(value) < 2 ** 53 else value, None, shown=shown)
    if kind == "boolean":
        return Cell(attribute(element, OFFICE, "boolean-value") == "true", None, shown=shown)
    if kind in ("date", "time"):
        return Cell(attribute(element, OFFICE, f"{kind}-value"), None, shown=shown)
    if formula is not None and kind is None:
        return Cell(uncached=True)
    return Cell(shown if shown else None, "@")


def read_ods(data, sheet_name):
    content = zipfile.ZipFile(io.BytesIO(data)).open("content.xml")
    names, chosen = [], None
    cells, merges, hidden_rows, hidden_columns = {}, [], set(), set()
    row = column = 0
    for event, element in ElementTree.iterparse(content, events=("start", "end")):
        tag = element.tag
        if event == "start":
            if tag == f"{{{TABLE}}}table":
                names.append(attribute(element, TABLE, "name", ""))
                if chosen is None and (sheet_name is None or names[-1] == sheet_name):
                    chosen, row, column = names[-1], 0, 0
            continue
        inside = chosen is not None and names[-1] == chosen
        if tag == f"{{{TABLE}}}table-column" and inside:
            count = repeats(element, "number-columns-repeated", MAX_COLUMNS)
            if attribute(element, TABLE, "visibility", "visible") != "visible":
                hidden_columns.update(range(column, min(column + count, MAX_COLUMNS)))
            column += count
        elif tag == f"{{{TABLE}}}table-row" and inside:
            count = repeats(element, "number-rows-repeated", MAX_ROWS)
            read_row(element, row, count, cells, merges)
            if attribute(element, TABLE, "visibility", "visible") != "visible":
                hidden_rows.update(range(row + 1, row + 1 + min(count, 1000)))
            row += count
            element.clear()
        elif tag == f"{{{TABLE}}}table":
            column = 0
            element.clear()
    name = pick_sheet(names, sheet_name)
    if name != chosen:
        raise FileError(f"没有名为「{sheet_name}」的工作表；本文件的工作表：{'、'.join(names)}")
    return Grid(name, cells, hidden_rows, hidden_columns).merge(merges), names


def read_row(element, row, row_count, cells, merges):
    column = 0
    for child in element:
        if not child.tag.endswith("table-cell"):
            continue
        count = repeats(child, "number-columns-repeated", MAX_COLUMNS)
        cell = read_cell(child) if child.tag == f"{{{TABLE}}}table-cell" else Cell()
        if not cell.is_empty():
            if row_count * count > 100000:
                raise FileError(f"第 {row + 1} 行的内容重复了 {row_count * count} 次，表格过大：请检查文件")
            if len(cells) + row_count * count > MAX_FILLED_CELLS:
                raise FileError(f"到第 {row + 1} 行，有内容的单元格已超过 {MAX_FILLED_CELLS} 个，表格过大："
                                "请检查文件（名册只有几千个单元格）")
            for r in range(row + 1, row + 1 + row_count):
                for c in range(column, min(column + count, MAX_COLUMNS)):
                    cells[(r, c)] = cell
            spanned_rows = repeats(child, "number-rows-spanned", MAX_ROWS)
            spanned_columns = repeats(child, "number-columns-spanned", MAX_COLUMNS)
            if spanned_rows > 1 or spanned_columns > 1:
                merges.append((row + 1, row + spanned_rows, column, column + spanned_columns - 1))
        column += count
