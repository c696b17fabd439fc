"""Sheets as files arrive: damaged, no sheet at all, other separators and
encodings, .ods, hidden rows, spaces and control characters a web page or a
paste leaves, and sheets stated far larger than what they hold. A case is
(name, change) as in sheet_cases."""

import io
import random
import zipfile

from sheet_maker import ID, NAME, REMARKS, SCORE, TICKET, VETERAN, with_score_text


def raw(suffix, data, *words):
    def change(sheet):
        sheet.kind, sheet.suffix, sheet.raw = "raw", suffix, data
        return {"accepted": False, "words": list(words), "not words": ["第 1 行没有标题"]}
    return change


def damaged(kind, damage, *words):
    def change(sheet):
        sheet.kind, sheet.damage = kind, damage
        return {"accepted": False, "words": ["已损坏", *words]}
    return change


def strict_open_xml(sheet):
    sheet.xml_patches.append((b"http://schemas.openxmlformats.org/spreadsheetml/2006/main",
                              b"http://purl.oclc.org/ooxml/spreadsheetml/main"))
    return {"accepted": False, "words": ["Strict Open XML", "另存为"]}


def chart_sheet_first(sheet):
    sheet.chart_first = True
    return {"accepted": True, "words": ["工作表「成绩表」"]}


def text_kind(kind, separator, suffix=".csv"):
    def change(sheet):
        sheet.kind, sheet.separator, sheet.suffix = kind, separator, suffix
        return {"accepted": True, "words": ["1345 条记录"]}
    return change


def semicolons_below_a_title(sheet):
    sheet.kind, sheet.separator, sheet.title = "csv-utf-8", ";", "2019年事业单位公开招聘笔试成绩"
    return {"arguments": ["--header-row", "2"], "accepted": True, "words": ["1345 条记录"]}


def ids_as_scientific(sheet):
    sheet.kind = "csv-utf-8"
    for row in sheet.rows:
        row[ID] = ("%.6g" % float(row[ID][:17] + "0")).replace("e+", "E+")
    return {"accepted": False, "words": ["数字单元格"], "once": ["15 位有效数字"],
            "not words": ["姓名却不同"], "at most lines": 4}


def roster_given(sheet):
    sheet.kind = "csv-utf-8"
    sheet.headings = ["id_number", "ticket_number", "name", "score_text"]
    sheet.rows = [[r["id_number"], r["ticket_number"], r["name"], r["score_text"]] for r in sheet.records]
    return {"columns": ["--id", "A", "--ticket", "B", "--name", "C", "--score", "D"], "accepted": False,
            "words": ["已经是构建用的名册"]}


def many_alike(sheet):
    sheet.kind = "csv-utf-8"
    for row in sheet.rows:
        if isinstance(row[SCORE], float):
            row[SCORE] = f"{row[SCORE]:.2f}"
    return {"accepted": False, "words": ["同类错误另有"], "at most lines": 13}


def space_in(column, space, heading):
    def change(sheet):
        k = sheet.first(lambda record: record["score_text"].endswith("分"))
        sheet.rows[k][column] = str(sheet.rows[k][column]) + space
        return {"accepted": False, "words": [f"第 {sheet.row_of(k)} 行 {heading}", "不能有空格", "有 1 处错误"],
                "not words": ["ID number", "E 列「成绩」" if column == REMARKS else "@@"]}
    return change


def control_in_name(character, kind):
    def change(sheet):
        sheet.kind = kind
        sheet.rows[10][NAME] = "王" + character + "明"
        return {"accepted": False, "words": [f"第 {sheet.row_of(10)} 行 B 列「姓名」", "控制字符", "有 1 处错误"],
                "not words": ["roster_compiler"]}
    return change


def unmatched_quote(sheet):
    sheet.kind = "csv-utf-8"
    sheet.rows[3][NAME] = '"' + sheet.rows[3][NAME]
    return {"accepted": False, "words": ["没有写出"]}


def hidden_rows(kind):
    def change(sheet):
        sheet.kind = kind
        sheet.hidden_rows = {5, 9}
        return {"accepted": True, "words": ["注意", f"隐藏的第 {sheet.row_of(5)}、{sheet.row_of(9)} 行"]}
    return change


def hidden_extra_row(sheet):
    sheet.rows.append(list(sheet.rows[0]))
    sheet.rows[-1][TICKET] = "9999999999"
    sheet.hidden_rows = {len(sheet.rows) - 1}
    return {"accepted": False, "words": [f"隐藏的第 {sheet.row_of(len(sheet.rows) - 1)} 行", "共 1346 条记录"]}


def hidden_remarks(sheet):
    sheet.hidden_columns = {REMARKS}
    return {"accepted": True, "words": ["注意", "隐藏的 F 列「备注」"]}


def stated_large(sheet_change, kind="xlsx"):
    def change(sheet):
        sheet.kind = kind
        sheet_change(sheet)
        return {"accepted": True, "words": ["1345 条记录"]}
    return change


def overlapping_merges(sheet):
    merges = b'<mergeCells count="2"><mergeCell ref="A2:A5"/><mergeCell ref="A4:A7"/></mergeCells>'
    sheet.xml_patches.append((b"</sheetData>", b"</sheetData>" + merges))
    return {"accepted": False, "words": ["合并单元格 A2:A5 与 A4:A7 互相重叠", "另存为"]}


def ods_wide_rows(sheet):
    sheet.kind = "ods"
    for row in sheet.rows[:40]:
        row.extend(["x"] * 16000)
    return {"accepted": False, "words": ["有内容的单元格已超过 500000 个", "表格过大"]}


def strings_shared(sheet):
    sheet.share_strings = True
    sheet.shared_strings = [f"<t>{k}</t>" for k in range(100000)]
    return {"accepted": True, "words": ["1345 条记录"]}


def merge_to_the_last_row(sheet):
    k = sheet.plain_pair()
    sheet.merges.append((k, k + 1, REMARKS))
    first, last = sheet.row_of(k), sheet.row_of(k + 1)
    sheet.xml_patches.append((f'ref="F{first}:F{last}"'.encode(), f'ref="F{first}:F1048576"'.encode()))


def ods_merged_remarks(sheet):
    sheet.kind = "ods"
    k = sheet.plain_pair()
    sheet.rows[k][REMARKS] = VETERAN
    sheet.merges.append((k, k + 1, REMARKS))
    heads = {j: sheet.records[j]["score_text"] + VETERAN for j in (k, k + 1)}
    return {"accepted": True, "words": ["有注释 14 条"], "records": lambda records: with_score_text(records, heads)}


def ods_shown_otherwise(sheet):
    sheet.kind = "ods"
    k = sheet.plain_pair()
    sheet.rows[k][SCORE] = 78.84
    sheet.shown[(k, SCORE)] = "78.8"
    return {"accepted": False, "words": [f"第 {sheet.row_of(k)} 行 E 列「成绩」显示为「78.8」", "78.84"]}


def ods_cover(sheet):
    sheet.kind, sheet.cover = "ods", True
    return {"arguments": ["--sheet", "成绩表"], "accepted": True, "words": ["工作表「成绩表」"]}


def zip_of(name, text):
    data = io.BytesIO()
    with zipfile.ZipFile(data, "w") as archive:
        archive.writestr(name, text)
    return data.getvalue()


# An OLE compound file's header, and its directory naming the streams of an encrypted workbook.
COMPOUND_HEADER = b"\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1" + bytes(504)
ENCRYPTED_STREAMS = "".join(name.ljust(64, "\0") for name in ("EncryptionInfo", "EncryptedPackage")).encode("utf-16-le")
XML_2003 = ('<?xml version="1.0"?>\n<?mso-application progid="Excel.Sheet"?>\n<Workbook xmlns='
            '"urn:schemas-microsoft-com:office:spreadsheet"><Worksheet ss:Name="成绩表"><Table><Row><Cell>'
            '<Data ss:Type="String">姓名</Data></Cell></Row></Table></Worksheet></Workbook>\n').encode()
MHT = (b"MIME-Version: 1.0\r\nX-Document-Type: Workbook\r\nContent-Type: multipart/related; "
       b'boundary="----=_NextPart"\r\n\r\n------=_NextPart\r\nContent-Type: text/html\r\n\r\n<html></html>\r\n')
NOISE = random.Random(30).randbytes(4096)
CASES = [
    ("a PDF named .xlsx", raw(".xlsx", b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n", "PDF 文档")),
    ("a JPEG named .csv", raw(".csv", b"\xff\xd8\xff\xe0\x00\x10JFIF\x00" + NOISE, "JPEG 图片")),
    ("an empty file named .xlsx", raw(".xlsx", b"", "空的")),
    ("random bytes named .csv", raw(".csv", NOISE, "二进制")),
    ("random bytes named .xls", raw(".xls", NOISE, "二进制")),
    ("a ZIP without a workbook", raw(".xlsx", zip_of("说明.txt", "成绩表另附"), "ZIP 压缩包，里面没有工作簿")),
    ("an Excel binary workbook", raw(".xlsb", zip_of("xl/workbook.bin", "\0"), "二进制工作簿", "另存为")),
    ("a workbook with a password", raw(".xlsx", COMPOUND_HEADER + ENCRYPTED_STREAMS, "打开密码", "去掉密码")),
    ("an XML Spreadsheet 2003", raw(".xml", XML_2003, "XML 电子表格 2003", "另存为")),
    ("a single-file web page", raw(".xls", MHT, "单个文件网页", "另存为")),
    ("an .xlsx with a damaged compressed part", damaged("xlsx", "deflate", ".xlsx")),
    ("a truncated .xls", damaged("xls", "truncate")),
    ("a Strict Open XML workbook", strict_open_xml),
    ("a chart sheet before the roster", chart_sheet_first),
    ("a CSV separated by semicolons", text_kind("csv-utf-8", ";")),
    ("a CSV separated by tabs", text_kind("csv-gbk", "\t")),
    ("a CSV separated by semicolons below a title", semicolons_below_a_title),
    ("Unicode text with its byte order mark", text_kind("csv-utf-16", "\t", ".txt")),
    ("Unicode text without a byte order mark", text_kind("csv-utf-16-le", "\t", ".txt")),
    ("a CSV whose IDs became numbers", ids_as_scientific),
    ("the roster CSV itself given", roster_given),
    ("a thousand faults alike", many_alike),
    ("an ID ending in a no-break space", space_in(ID, "\u00a0", "C 列「身份证号」")),
    ("an ID ending in a zero-width space", space_in(ID, "\u200b", "C 列「身份证号」")),
    ("a name with an ideographic space", space_in(NAME, "\u3000", "B 列「姓名」")),
    ("a trailing space in the remarks", space_in(REMARKS, " ", "F 列「备注」")),
    ("a vertical tab in a name, CSV", control_in_name("\x0b", "csv-utf-8")),
    ("a line separator in a name", control_in_name("\u2028", "xlsx")),
    ("a next-line character in a name, CSV", control_in_name("\x85", "csv-utf-8")),
    ("an unmatched quote in a CSV", unmatched_quote),
    ("hidden rows", hidden_rows("xlsx")),
    ("hidden rows, .xls", hidden_rows("xls")),
    ("a hidden extra row", hidden_extra_row),
    ("a hidden remarks column", hidden_remarks),
    ("a styled empty cell in the last row", stated_large(lambda sheet: sheet.styled_empty.append((1048576, 1)))),
    ("a styled empty cell in the last column", stated_large(lambda sheet: sheet.styled_empty.append((1, 16384)))),
    ("a merge down to the last row", stated_large(merge_to_the_last_row)),
    ("texts shared behind a table of 100000 unused ones", strings_shared),
    ("merges overlapping", overlapping_merges),
    ("rows of a cell repeated across the sheet, .ods", ods_wide_rows),
    ("saved as .ods", stated_large(lambda sheet: None, "ods")),
    ("hidden rows, .ods", hidden_rows("ods")),
    ("remarks merged over two veterans, .ods", ods_merged_remarks),
    ("a score shown otherwise, .ods", ods_shown_otherwise),
    ("a cover sheet, --sheet, .ods", ods_cover),
]
