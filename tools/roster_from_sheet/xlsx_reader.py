"""Reads one worksheet of an .xlsx, streaming its cells so that only the used
ones are kept, with what a cached formula result, an error value or a number
that is no number leaves in the file."""

import copy
import io
import math
import re
import warnings
import xml.etree.ElementTree as ElementTree
import zipfile

from openpyxl.cell.text import Text
from openpyxl.reader.excel import ExcelReader
from openpyxl.styles.numbers import BUILTIN_FORMATS, BUILTIN_FORMATS_MAX_SIZE
from openpyxl.utils.cell import range_boundaries
from openpyxl.utils.datetime import MAC_EPOCH
from openpyxl.worksheet._reader import FORMULA_TAG, VALUE_TAG, WorkSheetParser
from openpyxl.xml.constants import SHARED_STRINGS, SHEET_MAIN_NS

from sheet_files import SAVE_AS_XLSX, Cell, FileError, Grid, pick_sheet

STRING_TAG = f"{{{SHEET_MAIN_NS}}}si"
# What the file format allows for a number; Python's int() and float() take more ("1_0", "infinity").
XML_NUMBER = re.compile(r"\s*[-+]?([0-9]+(\.[0-9]*)?|\.[0-9]+)([eE][-+]?[0-9]+)?\s*")
# A shared string's index and a boolean by the same measure.
XML_VALUES = {"n": XML_NUMBER, "s": re.compile(r"\s*[0-9]+\s*"), "b": re.compile(r"\s*[01]\s*")}


def read_xlsx(data, sheet_name):
    archive = zipfile.ZipFile(io.BytesIO(data))
    workbook_part = next(name for name in archive.namelist() if name.endswith("workbook.xml"))
    if b"purl.oclc.org/ooxml" in archive.read(workbook_part)[:4096]:
        raise FileError("这是「Strict Open XML 电子表格」格式，无法读取："
                        "请在 Excel 中另存为「Excel 工作簿 (*.xlsx)」后再转换")
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        reader = WorkbookReader(io.BytesIO(data), read_only=True, data_only=True)
        reader.read()
    workbook = reader.wb
    worksheets = [sheet.title for sheet in workbook.worksheets]
    name = pick_sheet(workbook.sheetnames, sheet_name, worksheets)
    sheet = workbook[name]
    formats = NumberFormats(workbook)
    parser = CellParser(sheet._get_source(), SharedStringIndex())
    date_1904 = workbook.epoch == MAC_EPOCH
    cells = {}
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        for _, row in parser.parse():
            for parsed in row:
                cell = parsed_cell(parsed, formats, date_1904)
                if not cell.is_empty():
                    cells[(parsed["row"], parsed["column"] - 1)] = cell
    shared = [cell for cell in cells.values() if isinstance(cell.value, SharedString)]
    if shared:
        strings = used_shared_strings(reader, {cell.value.index for cell in shared})
        for cell in shared:
            cell.value = strings[cell.value.index]
    workbook.close()
    hidden_rows = {int(row) for row, attributes in parser.row_dimensions.items()
                   if attributes.get("hidden") in ("1", "true")}
    hidden_columns = set()
    for attributes in parser.column_dimensions.values():
        if attributes.get("hidden") in ("1", "true"):
            hidden_columns.update(range(int(attributes["min"]) - 1, min(int(attributes["max"]), 16384)))
    grid = Grid(name, cells, hidden_rows, hidden_columns)
    merges = parser.merged_cells.mergeCell if parser.merged_cells is not None else []
    return grid.merge(merge_bounds(merge.ref) for merge in merges), workbook.sheetnames


class WorkbookReader(ExcelReader):
    """Leaves the shared strings unread: a table of a million costs seconds
    and hundreds of megabytes, and a roster uses a few thousand of them."""

    def read_strings(self):
        pass


class SharedString:
    def __init__(self, index):
        self.index = index


class SharedStringIndex:
    """Stands for the shared strings while the cells are parsed, so that only the used ones are read after."""

    def __getitem__(self, index):
        return SharedString(index)


def used_shared_strings(reader, indices):
    """The shared strings at the indices, read by streaming the table."""
    part = reader.package.find(SHARED_STRINGS)
    if part is None:
        raise FileError(f"工作簿引用了共享字符串，文件中却没有共享字符串表，文件已损坏：{SAVE_AS_XLSX}")
    strings, index = {}, 0
    events = ElementTree.iterparse(reader.archive.open(part.PartName[1:]), events=("start", "end"))
    _, root = next(events)
    for event, element in events:
        if event == "end" and element.tag == STRING_TAG:
            if index in indices:
                strings[index] = Text.from_tree(element).content.replace("x005F_", "")
            index += 1
            root.clear()
    missing = min(indices - strings.keys(), default=None)
    if missing is not None:
        raise FileError(f"单元格引用了第 {missing + 1} 个共享字符串，表中却只有 {index} 个，"
                        f"文件已损坏：{SAVE_AS_XLSX}")
    return strings


def merge_bounds(ref):
    first_column, first_row, last_column, last_row = range_boundaries(ref)
    return first_row, last_row, first_column - 1, last_column - 1


class NumberFormats:
    """A style's number format; None for one the file does not define."""

    def __init__(self, workbook):
        self.styles = workbook._cell_styles
        self.custom = workbook._number_formats

    def of(self, style_id):
        if not 0 <= style_id < len(self.styles):
            return "General" if style_id == 0 else None
        number_format_id = self.styles[style_id].numFmtId
        if number_format_id < BUILTIN_FORMATS_MAX_SIZE:
            return BUILTIN_FORMATS.get(number_format_id)
        index = number_format_id - BUILTIN_FORMATS_MAX_SIZE
        return self.custom[index] if index < len(self.custom) else None


def parsed_cell(parsed, formats, date_1904):
    value, kind = parsed["value"], parsed["data_type"]
    number_format = formats.of(parsed["style_id"] or 0)
    if kind == "e":
        return Cell(error=str(value))
    if kind == "uncached":
        return Cell(uncached=True)
    if kind == "unreadable":
        return Cell(unreadable=value)
    return Cell(value, number_format, date_1904=date_1904)


class CellParser(WorkSheetParser):
    """Keeps numbers as the file holds them and marks what a plain reading
    loses: a formula without its result, a number that is no number."""

    def __init__(self, source, shared_strings):
        super().__init__(source, shared_strings, data_only=True)

    def parse_cell(self, element):
        text = element.findtext(VALUE_TAG, None)
        pattern = XML_VALUES.get(element.get("t", "n"))
        if pattern and text and not pattern.fullmatch(text):
            return dict(super().parse_cell(without_value(element)), value=text, data_type="unreadable")
        cell = super().parse_cell(element)
        if not text and element.find(FORMULA_TAG) is not None:
            cell["data_type"] = "uncached"
        elif isinstance(cell["value"], float) and math.isinf(cell["value"]):
            cell.update(value=text, data_type="unreadable")
        return cell


def without_value(element):
    element = copy.copy(element)
    for child in element.findall(VALUE_TAG):
        element.remove(child)
    return element
