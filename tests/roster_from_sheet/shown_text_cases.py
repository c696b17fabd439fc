"""Sheets whose cells show something other than their value, or hold what
is no value at all: formula totals, number formats with sections,
conditions and literals, error values, formulas saved without results, and
numbers that are no numbers. A case is (name, change) as in sheet_cases."""

import datetime

from sheet_maker import NAME, REMARKS, SCORE, TICKET, with_score_text


def plain_decimal(record):
    head, annotation = record["score_text"].split("  ")
    return "." in head and not annotation and float(head) > 10.2


def formula_totals(kind):
    """Every decimal score the sum of two parts, stored as the sum comes out in binary."""
    def change(sheet):
        sheet.kind = kind
        inexact = 0
        for k, record in enumerate(sheet.records):
            if plain_decimal(record):
                head = float(record["score_text"].split("  ")[0])
                total = round(head - 10.1, 1) + 10.1
                sheet.rows[k][SCORE] = total
                inexact += total != head
        assert inexact > 100, "the parts should mostly not add up exactly"
        return {"accepted": True, "words": ["1345 条记录"]}
    return change


def score_format(value, number_format, accepted, *words, kind="xlsx"):
    def change(sheet):
        sheet.kind = kind
        k = sheet.plain_pair()
        sheet.rows[k][SCORE] = value
        sheet.formats[(k, SCORE)] = number_format
        place = f"第 {sheet.row_of(k)} 行 E 列「成绩」"
        return {"accepted": accepted, "words": [place, *words, "有 1 处错误"] if not accepted else [],
                "records": lambda records: with_score_text(records, {k: f"{value:g}  "})}
    return change


def ticket_format(make_value, number_format, accepted, *words, kind="xlsx"):
    def change(sheet):
        sheet.kind = kind
        k = sheet.first(lambda record: not record["ticket_number"].startswith("0"), 5)
        sheet.rows[k][TICKET] = make_value(sheet.rows[k][TICKET])
        sheet.formats[(k, TICKET)] = number_format
        return {"accepted": accepted, "words": [f"第 {sheet.row_of(k)} 行 D 列「准考证号」", *words]
                if not accepted else []}
    return change


def name_format(number_format, accepted, *words):
    def change(sheet):
        sheet.formats[(10, NAME)] = number_format
        return {"accepted": accepted, "words": [f"第 {sheet.row_of(10)} 行 B 列「姓名」", *words] if not accepted else []}
    return change


def error_value(error, kind):
    def change(sheet):
        sheet.kind = kind
        k = sheet.plain_pair()
        sheet.errors[(k, SCORE)] = error
        return {"accepted": False, "words": [f"第 {sheet.row_of(k)} 行 E 列「成绩」是错误值「{error}」",
                                             "有 1 处错误"]}
    return change


def stored_number(text, number_format="General"):
    """A score cell whose stored number text is replaced by the given text."""
    def change(sheet):
        k = sheet.plain_pair()
        sheet.rows[k][SCORE] = 12345.678
        sheet.formats[(k, SCORE)] = number_format
        sheet.xml_patches.append((b"<v>12345.678</v>", f"<v>{text}</v>".encode()))
        return {"accepted": False, "words": [f"第 {sheet.row_of(k)} 行 E 列「成绩」中的数「{text}」无法识别"]}
    return change


def uncached_formulas(whole_row):
    def change(sheet):
        k = sheet.plain_pair()
        row = sheet.row_of(k)
        sheet.rows[k][SCORE] = f"=10+{row}"
        if whole_row:
            for column in (NAME, NAME + 1, TICKET):
                sheet.rows[k][column] = f'="{row}"'
        return {"accepted": False, "words": [f"第 {row} 行 E 列「成绩」是公式", "打开文件并保存"]}
    return change


def iso_date(sheet):
    k = sheet.plain_pair()
    sheet.rows[k][SCORE] = datetime.datetime(2019, 7, 1, 8, 0)
    sheet.iso_dates = True
    return {"accepted": False, "words": [f"第 {sheet.row_of(k)} 行 E 列「成绩」显示为「2019-07-01 08:00:00」",
                                         "日期或时间", "有 1 处错误"]}


def shared_string_index(text):
    """A score cell pointing into the shared strings by a stored text that is no index."""
    def change(sheet):
        k = sheet.plain_pair()
        sheet.rows[k][SCORE] = 12345.678
        sheet.shared_strings = [f"<t>{50 + j}.5</t>" for j in range(12)]
        sheet.xml_patches.append((b't="n"><v>12345.678</v>', f't="s"><v>{text}</v>'.encode()))
        return {"accepted": False, "words": [f"第 {sheet.row_of(k)} 行 E 列「成绩」中的数「{text}」无法识别"]}
    return change


def missing_format(sheet):
    k = sheet.plain_pair()
    sheet.formats[(k, SCORE)] = "0.0"
    sheet.xml_patches.append((b' s="1"', b' s="77"'))
    return {"accepted": False, "words": [f"第 {sheet.row_of(k)} 行 E 列「成绩」", "文件中没有定义"]}


def remarks_with_format(sheet):
    k = sheet.first(lambda record: record["score_text"].endswith("分"))
    sheet.formats[(k, REMARKS)] = ';;;'
    return {"accepted": False, "words": [f"第 {sheet.row_of(k)} 行 F 列「备注」为空"]}


CASES = [
    ("formula totals at full precision", formula_totals("xlsx")),
    ("formula totals at full precision, .xls", formula_totals("xls")),
    ("78.85 formatted 0.0", score_format(78.85, "0.0", False, "显示为「78.9」", "78.85")),
    ("78.8 formatted 0", score_format(78.8, "0", False, "显示为「79」")),
    ('78.8 formatted "缺考"', score_format(78.8, '"缺考"', False, "显示为「缺考」")),
    ("78.8 formatted with escaped characters", score_format(78.8, "\\缺\\考", False, "显示为「缺考」")),
    ("78.8 formatted ;;;", score_format(78.8, ";;;", False, "为空")),
    ('78.8 formatted "0"', score_format(78.8, '"0"', False, "显示为「0」")),
    ("78.8 with a pass condition", score_format(78.8, '[>=60]"及格";"不及格"', False, "显示为「及格」")),
    ("45.2 under a fail condition", score_format(45.2, '[<60]"不及格";0.0', False, "显示为「不及格」")),
    ("78.8 past a fail condition", score_format(78.8, '[<60]"不及格";0.0', True)),
    ("78.8 formatted with a unit", score_format(78.8, '0.0"分"', False, "显示为「78.8分」")),
    ("78.8 in red", score_format(78.8, "[Red]0.0", True)),
    ("78.8 in Chinese numerals", score_format(78.8, "[DBNum1]0.0", False, "显示的内容无法确定", "「常规」")),
    ("78.8 as a percentage", score_format(78.8, "0%", False, "显示为「7880%」")),
    ("78.8 formatted ;;;, .xls", score_format(78.8, ";;;", False, "为空", kind="xls")),
    ("a score formatted as a date", score_format(61, "yyyy-mm-dd", False, "显示为「1900-03-01」", "「常规」")),
    ("a score formatted as a day in January 1900", score_format(31, "d", False, "显示的内容无法确定")),
    ("-7.5 after a literal", score_format(-7.5, '"第"0.0', False, "显示为「-第7.5」")),
    ("a score formatted as 29 February 1900", score_format(60, "yyyy-mm-dd", False, "显示的内容无法确定")),
    ("78.8 filled with dashes", score_format(78.8, "*-0.0", False, "显示的内容无法确定")),
    ("78.8 in engineering notation", score_format(78.8, "##0.0E+0", False, "显示的内容无法确定")),
    ("78.8 under a condition with a space", score_format(78.8, "[>=60 ]0.0", False, "显示的内容无法确定")),
    ("78.8 in red by its Chinese name", score_format(78.8, "[红色]0.0", True)),
    ("45 under a condition in the second section", score_format(45, '0.0;[<50]"不及格"', False, "显示的内容无法确定")),
    ("a name under a format for numbers", name_format("0.0;-0.0;0", True)),
    ("a name under a format with text in a number's section", name_format("0;@", False, "显示的内容无法确定")),
    ("78.8 under the text format", score_format(78.8, "@", True)),
    ("a ticket number under the text format", ticket_format(int, "@", True)),
    ("a ticket number under the text format, .xls", ticket_format(int, "@", True, kind="xls")),
    ("a ticket of text formatted ;;;", ticket_format(str, ";;;", False, "为空")),
    ("a ticket 0000000000-formatted", ticket_format(int, "0000000000", True)),
    ("remarks formatted ;;;", remarks_with_format),
    ("#DIV/0! in a score, .xls", error_value("#DIV/0!", "xls")),
    ("#N/A in a score, .xls", error_value("#N/A", "xls")),
    ("#VALUE! in a score, .xls", error_value("#VALUE!", "xls")),
    ("#NULL! in a score, .xls", error_value("#NULL!", "xls")),
    ("#DIV/0! in a score", error_value("#DIV/0!", "xlsx")),
    ("a stored number 1_0", stored_number("1_0")),
    ("a stored number 1e999 under 0.0", stored_number("1e999", "0.0")),
    ("a stored number that is a word", stored_number("abc")),
    ("a shared string index 1_0", shared_string_index("1_0")),
    ("a formula saved without its result", uncached_formulas(False)),
    ("a row of formulas saved without results", uncached_formulas(True)),
    ("a format index the file lacks", missing_format),
    ("a date stored as ISO 8601 text", iso_date),
]
