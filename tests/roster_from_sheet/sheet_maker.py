"""Spreadsheets made from a valid roster the way offices keep and export
them: .xlsx (openpyxl), .xls (xlwt), CSV in UTF-8 or GBK, HTML saved as .xls."""

import copy

HEADINGS = ["序号", "姓名", "身份证号", "准考证号", "成绩", "备注"]
NAME, ID, TICKET, SCORE, REMARKS = 1, 2, 3, 4, 5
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


def plain_text(value):
    if value is None:
        return ""
    if isinstance(value, float) and value.is_integer():
        return str(int(value))
    return str(value)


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
        self.kind = "xlsx"    # or xls, html, csv-ENCODING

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
        workbook = openpyxl.Workbook()
        sheet = workbook.active
        sheet.title = self.sheet_name
        if self.cover:
            workbook.create_sheet("封面", 0)["A1"] = "2019年事业单位笔试成绩"
        for row in self.all_rows():
            sheet.append(row)
        for (k, column), number_format in self.formats.items():
            sheet.cell(self.row_of(k), column + 1).number_format = number_format
        for first, last, column in self.merges:
            sheet.merge_cells(start_row=self.row_of(first), end_row=self.row_of(last),
                              start_column=column + 1, end_column=column + 1)
        workbook.save(path)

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
                sheet.write(r, column, value, style)
        for first, last, column in self.merges:
            sheet.write_merge(self.row_of(first) - 1, self.row_of(last) - 1, column, column,
                              self.rows[first][column])
        workbook.save(path)

    def write_csv(self, path, encoding="utf-8", line_end="\n"):
        lines = [",".join(plain_text(value) for value in row) for row in self.all_rows()]
        with open(path, "w", encoding=encoding, newline="") as file:
            file.write(line_end.join(lines) + line_end)

    def write_html(self, path):
        cells = "".join("<tr>" + "".join(f"<td>{plain_text(value)}</td>" for value in row) + "</tr>\n"
                        for row in self.all_rows())
        with open(path, "w", encoding="utf-8") as file:
            file.write('<html xmlns:x="urn:schemas-microsoft-com:office:excel">\n<head><meta charset="utf-8">'
                       f"</head>\n<body><table>\n{cells}</table></body></html>\n")
