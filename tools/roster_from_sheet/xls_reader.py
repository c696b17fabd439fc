"""Reads one worksheet of an Excel 97-2003 .xls with xlrd: only the cells
that hold something, error values by their names, formats by their strings."""

import io
import math

import xlrd

from sheet_files import ENCRYPTED, Cell, FileError, Grid, pick_sheet


def read_xls(data, sheet_name):
    try:
        book = xlrd.open_workbook(file_contents=data, formatting_info=True, on_demand=True,
                                  ragged_rows=True, logfile=io.StringIO())
    except xlrd.XLRDError as error:
        if "encrypted" in str(error):
            raise FileError(ENCRYPTED) from error
        raise FileError(f"无法作为 Excel 97-2003 工作簿 (.xls) 读取（{error}）："
                        "请用 Excel 或 WPS 打开它，另存为「Excel 工作簿 (*.xlsx)」后再转换") from error
    names = book.sheet_names()
    name = pick_sheet(names, sheet_name)
    sheet = book.sheet_by_name(name)
    cells = {}
    for row in range(sheet.nrows):
        for column in range(sheet.row_len(row)):
            cell = read_cell(book, sheet.cell(row, column))
            if not cell.is_empty():
                cells[(row + 1, column)] = cell
    hidden_rows = {row + 1 for row, info in sheet.rowinfo_map.items() if info.hidden}
    hidden_columns = {column for column, info in sheet.colinfo_map.items() if info.hidden}
    grid = Grid(name, cells, hidden_rows, hidden_columns)
    merges = [(first + 1, last, left, right - 1) for first, last, left, right in sheet.merged_cells]
    return grid.merge(merges), names


def read_cell(book, cell):
    if cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
        return Cell()
    if cell.ctype == xlrd.XL_CELL_ERROR:
        return Cell(error=xlrd.error_text_from_code.get(cell.value, f"#错误{cell.value}"))
    value = bool(cell.value) if cell.ctype == xlrd.XL_CELL_BOOLEAN else cell.value
    if isinstance(value, float) and not math.isfinite(value):
        return Cell(unreadable=repr(value))
    number_format = None
    if 0 <= cell.xf_index < len(book.xf_list):
        known = book.format_map.get(book.xf_list[cell.xf_index].format_key)
        number_format = known.format_str if known is not None else None
    return Cell(value, number_format, date_1904=book.datemode == 1)
