"""The files an office keeps a roster in, read into one shape: a grid of
cells, each with its value and the text the sheet shows for it.

.xlsx is read with openpyxl, the old .xls with xlrd, a CSV in UTF-8 (with or
without a byte order mark) or GB18030 (which holds GBK) with either line end.
Merged cells take the value of their merge in every cell they cover."""

import csv
import io
import zipfile
from dataclasses import dataclass

XLSX_MAGIC = b"PK\x03\x04"
XLS_MAGIC = b"\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1"


class FileError(Exception):
    pass


@dataclass
class Cell:
    value: object = None
    number_format: str = "General"


@dataclass
class Grid:
    """One worksheet: rows of cells from row 1, and its name (None for a CSV)."""
    sheet_name: object
    rows: list

    def cell(self, row, column):
        """The cell at a 1-based row and 0-based column; an empty one off the grid."""
        if 1 <= row <= len(self.rows) and column < len(self.rows[row - 1]):
            return self.rows[row - 1][column]
        return Cell()


def read_grid(path, sheet_name):
    """The grid of the named worksheet, or of the first; and the names of all."""
    try:
        with open(path, "rb") as file:
            data = file.read()
    except OSError as error:
        raise FileError(f"无法读取文件：{error.strerror}") from error
    if data.startswith(XLSX_MAGIC):
        return read_xlsx(data, sheet_name)
    if data.startswith(XLS_MAGIC):
        return read_xls(data, sheet_name)
    if looks_like_html(data):
        raise FileError("这是网页（HTML）文件，只是扩展名为 .xls，不是 Excel 工作簿："
                        "请用 Excel 或 WPS 打开它，另存为「Excel 工作簿 (*.xlsx)」后再转换")
    if sheet_name is not None:
        raise FileError("CSV 文件只有一张表，不能用 --sheet")
    return read_csv(data), []


def looks_like_html(data):
    start = data[:2048].lstrip(b"\xef\xbb\xbf \t\r\n").lower()
    return start.startswith(b"<") and any(tag in start for tag in (b"<html", b"<table", b"<meta", b"<!doctype"))


def pick_sheet(names, sheet_name):
    if sheet_name is None:
        return names[0]
    if sheet_name not in names:
        raise FileError(f"没有名为「{sheet_name}」的工作表；本文件的工作表：{'、'.join(names)}")
    return sheet_name


def fill_merges(rows, merges):
    """Gives every cell of each merge (first row, last row, first column,
    last column; 1-based rows, 0-based columns, inclusive) the merge's value."""
    for first_row, last_row, first_column, last_column in merges:
        while len(rows) < last_row:
            rows.append([])
        top_left = rows[first_row - 1][first_column] if first_column < len(rows[first_row - 1]) else Cell()
        for row in rows[first_row - 1:last_row]:
            row.extend(Cell() for _ in range(last_column + 1 - len(row)))
            for column in range(first_column, last_column + 1):
                row[column] = Cell(top_left.value, top_left.number_format)


def read_xlsx(data, sheet_name):
    import openpyxl
    try:
        workbook = openpyxl.load_workbook(io.BytesIO(data), data_only=True)
    except (OSError, ValueError, KeyError, zipfile.BadZipFile) as error:
        raise FileError(f"无法作为 Excel 工作簿 (.xlsx) 读取（{error}）：如果是 .ods 等其他格式，"
                        "请用 Excel、WPS 或 LibreOffice 另存为 .xlsx") from error
    name = pick_sheet(workbook.sheetnames, sheet_name)
    sheet = workbook[name]
    rows = [[Cell(cell.value, cell.number_format or "General") for cell in row] for row in sheet.iter_rows()]
    fill_merges(rows, [(merge.min_row, merge.max_row, merge.min_col - 1, merge.max_col - 1)
                       for merge in sheet.merged_cells.ranges])
    return Grid(name, rows), workbook.sheetnames


def read_xls(data, sheet_name):
    try:
        import xlrd
    except ImportError as error:
        raise FileError("读取 .xls 需要 python3-xlrd（Debian 软件包）；"
                        "或用 Excel、WPS 把文件另存为 .xlsx") from error
    try:
        book = xlrd.open_workbook(file_contents=data, formatting_info=True)
    except xlrd.XLRDError as error:
        raise FileError(f"无法作为 Excel 97-2003 工作簿 (.xls) 读取：{error}") from error
    name = pick_sheet(book.sheet_names(), sheet_name)
    sheet = book.sheet_by_name(name)
    rows = []
    for row in range(sheet.nrows):
        cells = []
        for column in range(sheet.ncols):
            cell = sheet.cell(row, column)
            value = None if cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK) else cell.value
            if cell.ctype == xlrd.XL_CELL_BOOLEAN:
                value = bool(value)
            xf = book.xf_list[cell.xf_index]
            cells.append(Cell(value, book.format_map[xf.format_key].format_str))
        rows.append(cells)
    fill_merges(rows, [(first + 1, last, left, right - 1) for first, last, left, right in sheet.merged_cells])
    return Grid(name, rows), book.sheet_names()


def decode_text(data):
    try:
        return data.decode("utf-8-sig")
    except UnicodeDecodeError:
        pass
    try:
        return data.decode("gb18030")
    except UnicodeDecodeError as error:
        raise FileError("CSV 文件既不是 UTF-8 也不是 GBK/GB18030 编码："
                        "请在 Excel 或 WPS 中另存为「CSV UTF-8」或 .xlsx") from error


def read_csv(data):
    text = decode_text(data)
    rows = [[Cell(value if value != "" else None, "@") for value in record]
            for record in csv.reader(io.StringIO(text, newline=""))]
    return Grid(None, rows)
