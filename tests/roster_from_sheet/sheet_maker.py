"""Spreadsheets made from a valid roster the way offices keep and export
them: .xlsx (openpyxl), .xls (xlwt), .ods, CSV or tab-separated text in
UTF-8, GBK or UTF-16, HTML saved as .xls; and files damaged or no sheet at all."""

import copy
import io
import re
import zipfile

from ods_maker import write_ods

HEADINGS = ["序号", "姓名", "身份证号", "准考证号", "成绩", "备注"]
NAME, ID, TICKET, SCORE, REMARKS = 1, 2, 3, 4, 5
# By code: xlwt's own table of names has #VALUE! and #N/A wrong.
XLS_ERROR_CODES = {"#NULL!": 0x00, "#DIV/0!": 0x07, "#VALUE!": 0x0F, "#REF!": 0x17, "#NAME?": 0x1D,
                   "#NUM!": 0x24, "#N/A": 0x2A}
MAIN_NAMESPACE = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
SHARED_STRINGS_TYPE = (b'<Override PartName="/xl/sharedStrings.xml" ContentType="application/'
                       b'vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>')
VETERAN = "退役士兵加10分"
GRASSROOTS = "三支一扶加10分"


def sheet_cells(record, k):
    """A record as a person keeps it in a sheet: the score a number or the
    absentee word, the annotation in a column of its own."""
    head, annotation = record["score_text"].split("  ")
    if head == "缺考":
        score = head
    elif "." in head:
        score = float(head)
    else:
        # Whole numbers come as integers and as floats, as spreadsheets store them.
        score = int(head) if k % 2 else float(head)
    return [k + 1, record["name"], record["id_number"], record["ticket_number"], score, annotation or None]


def with_score_text(records, changes):
    """The records with the score texts of some (by index) changed."""
    records = [dict(record) for record in records]
    for k, score_text in changes.items():
        records[k]["score_text"] = score_text
    return records


def plain_text(value):
    if value is None:
        return ""
    if isinstance(value, float) and value.is_integer():
        return str(int(value))
    return str(value)


def rezipped(data, change, added=dict):
    """The ZIP with each part changed by change(name, part), and the parts added() gives (name: text) after them."""
    source = zipfile.ZipFile(io.BytesIO(data))
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as target:
        for item in source.infolist():
            target.writestr(item.filename, change(item.filename, source.read(item)))
        for name, text in added().items():
            target.writestr(name, text)
    return out.getvalue()


class Sheet:
    """A roster sheet: headings, one row a record, and how it is kept."""

    def __init__(self, records):
        self.records = records
        self.headings = list(HEADINGS)
        self.rows = [sheet_cells(record, k) for k, record in enumerate(records)]
        self.formats = {}     # (record index, column): number format
        self.merges = []      # (first record index, last record index, column)
        self.title = None     # a title row above the headings
        self.cover = False    # a cover sheet before the roster's sheet
        self.sheet_name = "成绩表"
        self.kind = "xlsx"    # or xls, ods, html, csv-ENCODING, raw
        self.suffix = None    # the file name's ending, when not the kind's own
        self.separator = ","
        self.hidden_rows = set()     # record indices
        self.hidden_columns = set()
        self.errors = {}      # (record index, column): error value such as #DIV/0!
        self.shown = {}       # (record index, column): the text an .ods records as shown
        self.styled_empty = []       # (sheet row, 1-based column) of empty cells with a format
        self.chart_first = False     # a chart sheet before the roster's sheet
        self.iso_dates = False       # dates stored as ISO 8601 text, not serial numbers
        self.xml_patches = []        # (old, new) bytes replaced in the saved .xlsx's XML parts
        self.shared_strings = []     # <si> items of a shared strings part added to the saved .xlsx
        self.share_strings = False   # the .xlsx's texts kept in that part, as Excel keeps them
        self.damage = None    # "truncate" or "deflate": the saved file damaged so
        self.raw = None       # bytes written as they are (kind raw)

    def copy(self):
        return copy.deepcopy(self)

    def row_of(self, k):
        """The sheet row number of record k."""
        return k + 2 + (self.title is not None)

    def first(self, condition, start=0):
        """The first record index from start whose record meets condition."""
        return next(k for k in range(start, len(self.records)) if condition(self.records[k]))

    def plain_pair(self):
        """Two adjacent records with a number score and no annotation."""
        def plain(record):
            head, annotation = record["score_text"].split("  ")
            return head != "缺考" and not annotation
        return next(k for k in range(len(self.records) - 1)
                    if plain(self.records[k]) and plain(self.records[k + 1]))

    def all_rows(self):
        return ([[self.title]] if self.title is not None else []) + [self.headings] + self.rows

    def write_xlsx(self, path):
        import openpyxl
        from openpyxl.chart import BarChart, Reference
        workbook = openpyxl.Workbook(iso_dates=self.iso_dates)
        sheet = workbook.active
        sheet.title = self.sheet_name
        if self.cover:
            workbook.create_sheet("封面", 0)["A1"] = "2019年事业单位笔试成绩"
        for row in self.all_rows():
            sheet.append(row)
        for (k, column), error in self.errors.items():
            sheet.cell(self.row_of(k), column + 1).value = error
        for (k, column), number_format in self.formats.items():
            sheet.cell(self.row_of(k), column + 1).number_format = number_format
        for first, last, column in self.merges:
            sheet.merge_cells(start_row=self.row_of(first), end_row=self.row_of(last),
                              start_column=column + 1, end_column=column + 1)
        for k in self.hidden_rows:
            sheet.row_dimensions[self.row_of(k)].hidden = True
        for column in self.hidden_columns:
            sheet.column_dimensions[chr(ord("A") + column)].hidden = True
        for row, column in self.styled_empty:
            sheet.cell(row, column).number_format = "0.0"
        if self.chart_first:
            chart = BarChart()
            chart.add_data(Reference(sheet, min_col=SCORE + 1, min_row=2, max_row=5))
            workbook.create_chartsheet("图表", 0).add_chart(chart)
        buffer = io.BytesIO()
        workbook.save(buffer)
        with open(path, "wb") as file:
            file.write(self.patched(buffer.getvalue()))

    def patched(self, data):
        """The .xlsx with the XML patches applied, and damaged if asked."""
        with_strings = self.shared_strings or self.share_strings

        def change(name, part):
            for old, new in self.xml_patches:
                part = part.replace(old, new)
            if self.share_strings and name.startswith("xl/worksheets/"):
                part = re.sub(rb't="inlineStr"><is>(<t>.*?</t>)</is>', self.shared, part)
            if name == "[Content_Types].xml" and with_strings:
                part = part.replace(b"</Types>", SHARED_STRINGS_TYPE + b"</Types>")
            return part

        def strings_part():
            items = "".join(f"<si>{item}</si>" for item in self.shared_strings)
            return {"xl/sharedStrings.xml": f'<sst xmlns="{MAIN_NAMESPACE}">{items}</sst>'} if with_strings else {}
        data = rezipped(data, change, strings_part)
        if self.damage == "deflate":
            # Garble the middle of the largest part's compressed bytes, keeping the archive's directory.
            member = max(zipfile.ZipFile(io.BytesIO(data)).infolist(), key=lambda item: item.compress_size)
            start = member.header_offset + 30 + len(member.filename.encode()) + len(member.extra)
            middle = start + member.compress_size // 2
            data = data[:middle] + bytes(byte ^ 0x5A for byte in data[middle:middle + 64]) + data[middle + 64:]
        return data

    def shared(self, inline):
        self.shared_strings.append(inline[1].decode())
        return f't="s"><v>{len(self.shared_strings) - 1}</v>'.encode()

    def write_xls(self, path):
        import xlwt
        workbook = xlwt.Workbook(encoding="utf-8")
        if self.cover:
            workbook.add_sheet("封面").write(0, 0, "2019年事业单位笔试成绩")
        sheet = workbook.add_sheet(self.sheet_name)
        covered = {(self.row_of(k) - 1, column) for first, last, column in self.merges
                   for k in range(first, last + 1)}
        styles = {}
        for r, row in enumerate(self.all_rows()):
            for column, value in enumerate(row):
                if value is None or (r, column) in covered:
                    continue
                k = r + 1 - self.row_of(0)
                number_format = self.formats.get((k, column), "General")
                style = styles.setdefault(number_format, xlwt.easyxf(num_format_str=number_format))
                if (k, column) in self.errors:
                    sheet.row(r).set_cell_error(column, XLS_ERROR_CODES[self.errors[(k, column)]], style)
                else:
                    sheet.write(r, column, value, style)
        for k in self.hidden_rows:
            sheet.row(self.row_of(k) - 1).hidden = True
        for first, last, column in self.merges:
            sheet.write_merge(self.row_of(first) - 1, self.row_of(last) - 1, column, column,
                              self.rows[first][column])
        buffer = io.BytesIO()
        workbook.save(buffer)
        data = buffer.getvalue()
        with open(path, "wb") as file:
            file.write(data[:len(data) // 2] if self.damage == "truncate" else data)

    def write_csv(self, path, encoding="utf-8", line_end="\n"):
        lines = [self.separator.join(plain_text(value) for value in row) for row in self.all_rows()]
        with open(path, "w", encoding=encoding, newline="") as file:
            file.write(line_end.join(lines) + line_end)

    def write_ods(self, path):
        write_ods(self, path, plain_text)

    def write_raw(self, path):
        with open(path, "wb") as file:
            file.write(self.raw)

    def write_html(self, path):
        cells = "".join("<tr>" + "".join(f"<td>{plain_text(value)}</td>" for value in row) + "</tr>\n"
                        for row in self.all_rows())
        with open(path, "w", encoding="utf-8") as file:
            file.write('<html xmlns:x="urn:schemas-microsoft-com:office:excel">\n<head><meta charset="utf-8">'
                       f"</head>\n<body><table>\n{cells}</table></body></html>\n")
