"""The converter's messages, in the words of the office that keeps the
roster: where (sheet, row, column letter and heading), what the cell shows,
and what to change. roster_compiler's rules are turned into them here."""

import re

from openpyxl.utils import get_column_letter

ANNOTATIONS = ("退役士兵加10分", "三支一扶加10分")
AS_TEXT = "请把该列设为文本格式，按原始资料重新输入"

# roster_compiler's rules as (pattern, message, field whose column is at fault).
COMPILER_RULES = [
    (r"should be 18 characters, not (\d+)", "身份证号应为 18 位，这里有 {0} 位", "id"),
    (r"characters 1 to 17 should be ASCII digits",
     "身份证号前 17 位应全是数字：请删去空格、全角数字或其他字符", "id"),
    (r"check character should be an ASCII digit or uppercase X", "身份证号最后一位应为数字或大写字母 X", "id"),
    (r"characters 7 to 14 should be a valid date YYYYMMDD",
     "身份证号第 7 至 14 位应为有效的出生日期（年月日）：请核对号码", "id"),
    (r"check character should be (.)", "身份证号最后一位（校验码）按前 17 位应为 {0}：请核对号码", "id"),
    (r"should be exactly 10 ASCII digits", "准考证号应为 10 位数字", "ticket"),
    (r"should be 2 to 4 characters, not (\d+)", "姓名应为 2 至 4 个汉字，这里有 {0} 个字符", "name"),
    (r"should hold only CJK unified ideographs", "姓名只能由汉字组成：请删去空格、间隔号、字母等其他字符", "name"),
    (r"should be a score head, exactly two spaces, then the annotation", "成绩和注释中不能有空格", "score"),
    (r"score head should be .*",
     "成绩应为「缺考」或不以 0 开头的一至两位数，可带一位 1 至 9 的小数（如 78.8、60）", "score"),
    (r"annotation should be empty, .*", "注释应为空、「退役士兵加10分」或「三支一扶加10分」", "annotation"),
    (r"an absentee's score text should have no annotation", "缺考者不应有注释：请删去注释，或核对成绩", "annotation"),
]
# The value may hold any character but a line break; the rule is after the last ": ".
FIELD_FAULT = re.compile(r"(ID number|ticket number|name|score text) (.*?)(?: with ticket number .*)?: ([^:]*)")


class Place:
    """Where a message points: the file, the sheet, and the columns' headings."""

    def __init__(self, file_name, sheet_name, headings):
        self.file_name = file_name
        self.sheet_name = sheet_name
        self.headings = headings

    def sheet(self):
        return self.file_name + (f" 工作表「{self.sheet_name}」" if self.sheet_name is not None else "")

    def row(self, row):
        return f"{self.sheet()}{' ' if self.sheet_name is None else ''}第 {row} 行"

    def column(self, column):
        heading = self.headings[column] if column < len(self.headings) else ""
        return f"{get_column_letter(column + 1)} 列" + (f"「{heading}」" if heading else "")

    def cell(self, row, column):
        return f"{self.row(row)} {self.column(column)}"


SHOWN_LIMIT = 40


def shown(text):
    if len(text) > SHOWN_LIMIT:
        return f"显示为「{text[:SHOWN_LIMIT]}……」（共 {len(text)} 个字符）"
    return f"显示为「{text}」" if text else "为空"


def header_not_found(place, header_row, missing, headings, header_guess, sheet_names):
    found = "、".join(f"{place.column(k)}" for k, heading in enumerate(headings) if heading) or "（该行为空）"
    advice = (f"标题似乎在第 {header_guess} 行：请加 --header-row {header_guess}" if header_guess else
              "标题不在这一行时，用 --header-row N 指定标题所在的行")
    if len(sheet_names) > 1:
        advice += f"；工作表不对时用 --sheet 指定（本文件的工作表：{'、'.join(sheet_names)}）"
    return (f"{place.row(header_row)}没有标题「{'」「'.join(missing)}」。"
            f"这一行的标题：{found}。{advice}")


def duplicate_heading(place, header_row, heading):
    return f"{place.row(header_row)}有不止一列的标题是「{heading}」：请改用列字母指定"


def number_id(where, text):
    return (f"{where}{shown(text)}：身份证号是数字单元格，表格只保留 15 位有效数字，"
            f"末几位已丢失：{AS_TEXT}")


def short_number_ticket(where, text):
    return f"{where}{shown(text)}：这是数字单元格，准考证号开头的 0 已丢失，不足 10 位：{AS_TEXT}"


def shown_otherwise(where, text, published, number, field):
    value = f"数字 {published}" if number else f"「{published}」"
    advice = AS_TEXT if field in ("id", "ticket") else "请把值改成要公布的内容（或把单元格格式设为「常规」后核对）"
    return f"{where}{shown(text)}，单元格里却是{value}：{advice}"


def shown_as_date(where, text, published, number_format):
    return (f"{where}{shown(text)}：单元格格式「{number_format}」是日期或时间，单元格里是数 {published}："
            "请把单元格格式设为「常规」后核对")


def date_value(where, text):
    return (f"{where}{shown(text)}：单元格里是日期或时间，不是要公布的文字："
            "请把单元格格式设为「文本」，按原始资料重新输入")


def format_unknown(where, published, number_format):
    described = f"「{number_format}」" if number_format is not None else "（文件中没有定义）"
    return (f"{where}的值是 {published}，其单元格格式{described}显示的内容无法确定："
            "请把单元格格式设为「常规」或「文本」")


def error_value(where, error):
    return f"{where}是错误值「{error}」：请改正公式，或填入要公布的值"


def uncached_formula(where):
    return (f"{where}是公式，文件中没有保存它的计算结果：请用 Excel 或 WPS 打开文件并保存后再转换，"
            "或把公式换成数值")


def unreadable_number(where, text):
    return f"{where}中的数「{text}」无法识别（文件已损坏或由其他程序写出）：请在表格中重新输入这个值"


def comma_or_line_break(where, text):
    return f"{where}{shown(text)}：单元格中不能有逗号、换行或其他控制字符"


def space_in_cell(where, text):
    return f"{where}{shown(text)}：单元格中不能有空格（不换行空格、全角空格、零宽空格也算）：请删去"


def two_names(place, row, column, other_row, other_name, name):
    return (f"{place.cell(row, column)}：身份证号与第 {other_row} 行相同，姓名却不同"
            f"（第 {other_row} 行为「{other_name}」，本行为「{name}」）：请核对哪一行有误")


def unused_column(place, column, filled, heading_kind):
    hint = (f"若是注释，请用 --annotation {get_column_letter(column + 1)} 指定" if heading_kind == "remarks" else
            "请核对 --score 是否指向要公布的成绩列")
    return f"警告：{place.sheet()} {place.column(column)}有 {filled} 个非空单元格，这次转换没有使用：{hint}"


def default_annotation(place, column):
    return f"{place.sheet()}：注释取自 {place.column(column)}（不需要时加 --no-annotation）"


def record_count(count, expected):
    return f"共 {count} 条记录，应为 {expected} 条：请检查是否漏行或多行，标题行（--header-row）是否正确"


def compiler_fault(place, text, row_of_line, record):
    """A roster_compiler message about one record (its sheet row and cells as
    (column, shown text) by field) as (field, message in the office's words);
    None if unknown."""
    match = FIELD_FAULT.fullmatch(text)
    if match is None:
        return None
    rule = match[3]
    other = re.fullmatch(r"also on line (\d+)", rule)
    if other:
        same = "身份证号和准考证号都" if " with ticket number " in text else "准考证号"
        return cell_message(place, record, "ticket", f"{same}与第 {row_of_line(int(other[1]))} 行相同")
    for pattern, message, field in COMPILER_RULES:
        known = re.fullmatch(pattern, rule)
        if known:
            return cell_message(place, record, field, message.format(*known.groups()))
    return None


def cell_message(place, record, field, message):
    column, text = record["cells"][field]
    if column is None:
        field = "score"
        column, text = record["cells"][field]
    return field, f"{place.cell(record['row'], column)}{shown(text)}：{message}"


def remarks_to_choose(place, columns):
    named = "、".join(place.column(column) for column in columns)
    choices = " 或 ".join(f"--annotation {get_column_letter(column + 1)}" for column in columns)
    return (f"{place.sheet()}：{named}都有内容，不知道注释取自哪一列：请用 {choices} 指定，"
            "不要注释时加 --no-annotation")


def remarks_unnamed(place, column, filled):
    return (f"{place.sheet()}：{place.column(column)}有 {filled} 个非空单元格，像是注释，却不会写入名册："
            f"是注释就用 --annotation {get_column_letter(column + 1)} 指定，不要注释时加 --no-annotation")


def hidden_read(place, rows, columns):
    parts = []
    if rows:
        listed = "、".join(str(row) for row in rows[:20]) + ("等" if len(rows) > 20 else "")
        parts.append(f"隐藏的第 {listed} 行（共 {len(rows)} 行）")
    if columns:
        parts.append("隐藏的 " + "、".join(place.column(column) for column in columns))
    return f"注意：{place.sheet()}：读取了{'和'.join(parts)}：隐藏的内容照样写入名册，请确认它们应当公布"


def more_of_a_kind(count, rows):
    return f"……同类错误另有 {count} 处未列出（第 {'、'.join(str(row) for row in rows[:10])}{'等' if len(rows) > 10 else ''} 行）"


def already_a_roster(place):
    return (f"{place.sheet()}：这已经是构建用的名册 CSV（标题 id_number,ticket_number,name,score_text），"
            "不需要转换：直接用它作为名册，或转换原来的表格")


def rare_names(entries):
    """entries: (sheet row, name, [(character, block)])."""
    listed = "；".join(f"第 {row} 行「{name}」（" + "、".join(f"{c} U+{ord(c):X} {block}" for c, block in characters)
                      + "）" for row, name, characters in entries)
    return (f"姓名中有基本区以外汉字的记录 {len(entries)} 条：{listed}。"
            "考生的电脑要有能显示这些字的字体才能看到（宋体 SimSun 没有扩展 B 区及以后的字）")


def summary(records, annotations=ANNOTATIONS):
    """One line on a valid roster: records, absentees, annotated records by
    annotation, and ID numbers with two tickets. records: (id, score text)."""
    absent = sum(1 for _, score_text in records if score_text.startswith("缺考"))
    by_annotation = {annotation: sum(1 for _, score_text in records if score_text.split("  ", 1)[1] == annotation)
                     for annotation in annotations}
    tickets_of = {}
    for id_number, _ in records:
        tickets_of[id_number] = tickets_of.get(id_number, 0) + 1
    annotated = "，".join(f"{annotation} {count} 条" for annotation, count in by_annotation.items())
    return (f"{len(records)} 条记录，缺考 {absent} 条，有注释 {sum(by_annotation.values())} 条（{annotated}），"
            f"有两张准考证的身份证号 {sum(1 for count in tickets_of.values() if count >= 2)} 个")
