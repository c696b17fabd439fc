"""The files an office keeps a roster in, read into one shape: the used cells
of one worksheet, each with its value and what the sheet shows of it.

.xlsx is read with openpyxl, the old .xls with xlrd, .ods from its XML, a CSV
or Excel's tab-separated Unicode text in UTF-8, UTF-16 or GB18030 (which holds
GBK). Only cells that hold something are kept, so a sheet's stated size costs
nothing; merged cells take the value of their merge in the used rows they cover."""

import bisect
import zipfile
from dataclasses import dataclass, field, replace

XLSX_MAGIC = b"PK\x03\x04"
XLS_MAGIC = b"\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1"
SAVE_AS_XLSX = "请用 Excel、WPS 或 LibreOffice 打开它，另存为「Excel 工作簿 (*.xlsx)」后再转换"
ENCRYPTED = ("这是设置了打开密码的（加密的）工作簿，无法读取：请在 Excel 或 WPS 中打开它，"
             "去掉密码后另存为「Excel 工作簿 (*.xlsx)」再转换")
NOT_A_SHEET = {
    b"%PDF": "PDF 文档",
    b"\xff\xd8\xff": "JPEG 图片",
    b"\x89PNG": "PNG 图片",
    b"GIF8": "GIF 图片",
    b"BM": "BMP 图片",
    b"Rar!": "RAR 压缩包",
    b"7z\xbc\xaf": "7z 压缩包",
    b"\x1f\x8b": "gzip 压缩包",
    b"{\\rtf": "RTF 文档",
}


class FileError(Exception):
    pass


@dataclass
class Cell:
    value: object = None
    number_format: object = "General"  # None: a format the file does not define
    shown: object = None    # the text the file itself records as shown (.ods)
    error: object = None    # an error value such as #DIV/0!
    uncached: bool = False  # a formula saved without its result
    unreadable: object = None  # a number in the file that is no number
    date_1904: bool = False

    def is_empty(self):
        return self.value in (None, "") and not (self.error or self.uncached or self.unreadable)


@dataclass
class Grid:
    """One worksheet's used cells by (1-based row, 0-based column); its name
    (None for a CSV); the hidden rows and columns."""
    sheet_name: object
    cells: dict
    hidden_rows: set = field(default_factory=set)
    hidden_columns: set = field(default_factory=set)

    def __post_init__(self):
        self.cells = {place: cell for place, cell in self.cells.items() if not cell.is_empty()}
        self.used_rows = sorted({row for row, _ in self.cells})
        self.width = 1 + max((column for _, column in self.cells), default=-1)

    def cell(self, row, column):
        return self.cells.get((row, column)) or Cell()

    def row_cells(self, row):
        return [self.cell(row, column) for column in range(self.width)]

    def merge(self, merges):
        """Gives the cells of each merge (first row, last row, first column,
        last column; 1-based rows, 0-based columns, inclusive) in the used
        rows and columns the merge's value."""
        covered = {}  # each used cell in at most one merge, so that merges cost what the used cells cost
        for bounds in merges:
            first_row, last_row, first_column, last_column = bounds
            top_left = self.cells.get((first_row, first_column))
            if top_left is None:
                continue
            start = bisect.bisect_left(self.used_rows, first_row)
            end = bisect.bisect_right(self.used_rows, last_row)
            for row in self.used_rows[start:end]:
                for column in range(first_column, min(last_column, self.width - 1) + 1):
                    other = covered.setdefault((row, column), bounds)
                    if other is not bounds:
                        raise FileError(f"合并单元格 {merge_text(other)} 与 {merge_text(bounds)} 互相重叠，"
                                        f"文件已损坏：{SAVE_AS_XLSX}")
                    self.cells[(row, column)] = replace(top_left)
        return self


def merge_text(bounds):
    from openpyxl.utils import get_column_letter
    first_row, last_row, first_column, last_column = bounds
    return f"{get_column_letter(first_column + 1)}{first_row}:{get_column_letter(last_column + 1)}{last_row}"


def read_grid(path, sheet_name):
    """The grid of the named worksheet, or of the first; and the names of all."""
    try:
        with open(path, "rb") as file:
            data = file.read()
    except OSError as error:
        raise FileError(f"无法读取文件：{error.strerror}") from error
    kind = file_kind(data)
    try:
        if kind == "xlsx":
            from xlsx_reader import read_xlsx
            return read_xlsx(data, sheet_name)
        if kind == "ods":
            from ods_reader import read_ods
            return read_ods(data, sheet_name)
        if kind == "xls":
            from xls_reader import read_xls
            return read_xls(data, sheet_name)
        if kind == "text":
            from text_reader import read_text
            if sheet_name is not None:
                raise FileError("CSV 文件只有一张表，不能用 --sheet")
            return read_text(data), []
    except FileError:
        raise
    except ImportError as error:
        raise FileError(f"读取这种文件需要 Python 模块 {error.name}：请安装 scripts/packages.txt 所列的软件包，"
                        "或把表格另存为「CSV UTF-8」后再转换") from error
    except Exception as error:  # a damaged file can fail anywhere inside a reader
        raise FileError(damaged(kind, error)) from error
    raise FileError(kind)


def file_kind(data):
    """xlsx, ods, xls or text; otherwise what the file is, in words."""
    if not data.strip():
        return "文件是空的，不是表格：请确认选对了文件"
    if data.startswith(XLSX_MAGIC):
        return zip_kind(data)
    if data.startswith(XLS_MAGIC):
        return compound_kind(data)
    if b"mime-version:" in data[:1024].lower() and b"multipart/related" in data[:4096].lower():
        return f"这是「单个文件网页」(.mht)，不是 Excel 工作簿：{SAVE_AS_XLSX}"
    if b"urn:schemas-microsoft-com:office:spreadsheet" in data[:4096] and b"<Workbook" in data[:4096]:
        return f"这是「XML 电子表格 2003」文件，无法读取：{SAVE_AS_XLSX}"
    for magic, what in NOT_A_SHEET.items():
        if data.startswith(magic):
            return f"这是 {what}，不是表格或 CSV 文件：请改用名册的 .xlsx、.xls 或 CSV 文件"
    if looks_like_html(data):
        return f"这是网页（HTML）文件，只是扩展名像表格，不是 Excel 工作簿：{SAVE_AS_XLSX}"
    from text_reader import looks_like_text
    if not looks_like_text(data):
        return "这不是表格或文本文件（内容是无法识别的二进制数据）：请确认选对了文件，或另存为 .xlsx 后再转换"
    return "text"


def compound_kind(data):
    """xls, or what else an OLE compound file is, by the names of its streams."""
    def holds(name):
        return name.encode("utf-16-le") in data
    if holds("EncryptedPackage") or holds("EncryptionInfo"):
        return ENCRYPTED
    if holds("WordDocument"):
        return "这是 Word 文档，不是表格：请改用名册的 .xlsx、.xls 或 CSV 文件"
    if holds("PowerPoint Document"):
        return "这是 PowerPoint 演示文稿，不是表格：请改用名册的 .xlsx、.xls 或 CSV 文件"
    return "xls"


def zip_kind(data):
    import io
    try:
        names = set(zipfile.ZipFile(io.BytesIO(data)).namelist())
    except Exception:  # a damaged archive can fail in many ways
        return ("这是已损坏的 ZIP 文件（.xlsx、.ods 都是 ZIP 格式），无法读取："
                "请找回原文件，或在还能打开它的电脑上另存为「Excel 工作簿 (*.xlsx)」")
    if "xl/workbook.xml" in names or any(name.endswith("/workbook.xml") for name in names):
        return "xlsx"
    if "content.xml" in names and "mimetype" in names:
        return "ods"
    if "xl/workbook.bin" in names:
        return f"这是「Excel 二进制工作簿」(.xlsb)，无法读取：{SAVE_AS_XLSX}"
    if "word/document.xml" in names:
        return "这是 Word 文档，不是表格：请改用名册的 .xlsx、.xls 或 CSV 文件"
    return "这是 ZIP 压缩包，里面没有工作簿：请先解压，再转换其中的 .xlsx、.xls 或 CSV 文件"


def damaged(kind, error):
    what = {"xlsx": "Excel 工作簿 (.xlsx)", "ods": "OpenDocument 表格 (.ods)",
            "xls": "Excel 97-2003 工作簿 (.xls)", "text": "CSV 文本"}[kind]
    return f"文件像是 {what}，但已损坏或内容不完整，无法读取（{type(error).__name__}）：{SAVE_AS_XLSX}"


def looks_like_html(data):
    start = data[:2048].lstrip(b"\xef\xbb\xbf \t\r\n").lower()
    return start.startswith(b"<") and any(tag in start for tag in (b"<html", b"<table", b"<meta", b"<!doctype"))


def pick_sheet(names, sheet_name, worksheets=None):
    """The named sheet, or the first worksheet (chart sheets hold no cells)."""
    worksheets = names if worksheets is None else worksheets
    if sheet_name is None:
        if not worksheets:
            raise FileError("工作簿中没有工作表（只有图表或为空）：请确认选对了文件")
        return worksheets[0]
    if sheet_name not in names:
        raise FileError(f"没有名为「{sheet_name}」的工作表；本文件的工作表：{'、'.join(names)}")
    if sheet_name not in worksheets:
        raise FileError(f"「{sheet_name}」是图表，不是工作表；本文件的工作表：{'、'.join(worksheets)}")
    return sheet_name
