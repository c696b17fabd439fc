"""The table of sheets an office might hand the converter: each a valid
roster with one realistic change, the file kind it is saved as, the
converter's arguments, its verdict and the key words of what it says.
A case is (name, change), where change(sheet) edits a sheet.Sheet and
returns a dict: kind ("xlsx" by default), arguments (a list added to the
column options), columns (instead of the column options), accepted (bool),
words (key words of its messages), not words (words they must not hold), once
(words said exactly once), at most lines (of what it prints), records (the
roster it must write, as a change to the records; by default the roster
unchanged). The cases of shown_text_cases and file_cases join the table."""

import file_cases
import shown_text_cases
from sheet_maker import ID, NAME, REMARKS, SCORE, TICKET, GRASSROOTS, VETERAN, with_score_text
from shown_text_cases import score_format

COLUMNS = ["--id", "身份证号", "--ticket", "准考证号", "--name", "姓名", "--score", "成绩"]
WITH_ANNOTATION = [*COLUMNS, "--annotation", "备注"]


def merged_remarks(sheet):
    k = sheet.plain_pair()
    sheet.rows[k][REMARKS] = VETERAN
    sheet.merges.append((k, k + 1, REMARKS))
    heads = {j: sheet.records[j]["score_text"] + VETERAN for j in (k, k + 1)}
    return {"accepted": True, "words": ["有注释 14 条", f"{VETERAN} 13 条"],
            "records": lambda records: with_score_text(records, heads)}


def merged_remarks_xls(sheet):
    sheet.kind = "xls"
    return merged_remarks(sheet)


def remarks_not_named(sheet):
    return {"columns": COLUMNS, "accepted": True, "words": ["注释取自 F 列「备注」", "有注释 12 条"]}


def remarks_headed_bonus(sheet):
    sheet.headings[REMARKS] = "加分"
    return {"columns": COLUMNS, "accepted": True, "words": ["注释取自 F 列「加分」"]}


def remarks_left_out(sheet):
    bare = lambda records: with_score_text(records, {k: r["score_text"].split("  ")[0] + "  "
                                                     for k, r in enumerate(records)})
    return {"columns": COLUMNS, "arguments": ["--no-annotation"], "accepted": True,
            "words": ["警告", "F 列「备注」有 12 个非空单元格", "--annotation F"], "records": bare}


def second_bonus_column(sheet):
    sheet.headings.append("政策加分")
    for row in sheet.rows[:3]:
        row.append("5")
    return {"accepted": True, "words": ["警告", "G 列「政策加分」有 3 个非空单元格"]}


def second_score_column(sheet):
    sheet.headings.append("笔试成绩")
    for row in sheet.rows:
        row.append(row[SCORE])
    return {"accepted": True, "words": ["警告", "G 列「笔试成绩」", "--score"]}


def two_names(sheet):
    other = sheet.first(lambda record: record["name"] != sheet.records[3]["name"], 10)
    sheet.rows[other][ID] = sheet.rows[3][ID]
    return {"accepted": False, "words": [f"第 {sheet.row_of(other)} 行 B 列「姓名」", f"第 {sheet.row_of(3)} 行",
                                         sheet.records[3]["name"], sheet.records[other]["name"], "姓名却不同"]}


def two_tickets(sheet):
    k = sheet.first(lambda record: record["name"] != sheet.records[3]["name"], 10)
    sheet.rows[k][ID] = sheet.rows[3][ID]
    sheet.rows[k][NAME] = sheet.rows[3][NAME]
    records = lambda records: [dict(r, id_number=records[3]["id_number"], name=records[3]["name"])
                               if j == k else r for j, r in enumerate(records)]
    return {"accepted": True, "words": ["有两张准考证的身份证号 2 个"], "records": records}


def ticket_as_number(leading_zero):
    def change(sheet):
        k = 5
        if leading_zero:
            sheet.rows[k][TICKET] = int("0" + sheet.rows[k][TICKET][1:])
            return {"accepted": False, "words": [f"第 {sheet.row_of(k)} 行 D 列「准考证号」", "数字单元格",
                                                 "开头的 0 已丢失", "文本格式"]}
        sheet.rows[k][TICKET] = int(sheet.rows[k][TICKET])
        return {"accepted": True}
    return change


def zero_padded_ticket(sheet):
    sheet.rows[5][TICKET] = int(sheet.rows[5][TICKET][1:])
    sheet.formats[(5, TICKET)] = "0000000000"
    return {"accepted": False, "words": ["D 列「准考证号」", "单元格里却是数字", "文本格式"]}


def id_as_number(sheet):
    k = sheet.first(lambda record: record["id_number"].isdigit())
    sheet.rows[k][ID] = int(sheet.rows[k][ID])
    return {"accepted": False, "words": [f"第 {sheet.row_of(k)} 行 C 列「身份证号」", "15 位", "文本格式"]}


def title_row(sheet):
    sheet.title = "2019年事业单位公开招聘笔试成绩"
    return {"accepted": False, "words": ["第 1 行没有标题", "A 列「2019年事业单位公开招聘笔试成绩」",
                                         "--header-row 2"]}


def title_row_named(sheet):
    sheet.title = "2019年事业单位公开招聘笔试成绩"
    return {"arguments": ["--header-row", "2"], "accepted": True, "words": ["1345 条记录"]}


def columns_by_letter(sheet):
    sheet.title = "2019年笔试成绩"
    sheet.cover = True
    return {"columns": ["--id", "C", "--ticket", "D", "--name", "B", "--score", "E", "--annotation", "F"],
            "arguments": ["--sheet", "成绩表", "--header-row", "2"], "accepted": True}


def heading_missing(sheet):
    return {"columns": ["--id", "身份证号", "--ticket", "准考证号", "--name", "名字", "--score", "成绩"],
            "accepted": False, "words": ["第 1 行没有标题「名字」", "B 列「姓名」", "--header-row"]}


def cover_sheet(sheet):
    sheet.cover = True
    return {"accepted": False, "words": ["工作表「封面」第 1 行没有标题", "--sheet", "封面、成绩表"]}


def cover_sheet_named(sheet):
    sheet.cover = True
    return {"arguments": ["--sheet", "成绩表"], "accepted": True, "words": ["工作表「成绩表」"]}


def saved_as(kind, *words):
    def change(sheet):
        sheet.kind = kind
        return {"accepted": kind != "html", "words": list(words)}
    return change


def short_name(sheet):
    sheet.rows[10][NAME] = "王"
    return {"accepted": False, "words": [f"第 {sheet.row_of(10)} 行 B 列「姓名」显示为「王」", "2 至 4 个汉字"]}


def comma_in_a_name(sheet):
    sheet.rows[10][NAME] = "王,明"
    return {"accepted": False, "words": [f"第 {sheet.row_of(10)} 行 B 列「姓名」显示为「王,明」", "逗号"],
            "not words": ["fields"]}


def absentee_annotated(sheet):
    k = sheet.first(lambda record: record["score_text"] == "缺考  ")
    sheet.rows[k][REMARKS] = GRASSROOTS
    return {"accepted": False, "words": [f"第 {sheet.row_of(k)} 行 F 列「备注」显示为「{GRASSROOTS}」", "缺考者"]}


def bonus_and_remarks(arguments, accepted, *words):
    """A 加分 column with 10 for the annotated beside the 备注 column, as offices keep both."""
    def change(sheet):
        sheet.headings.insert(REMARKS, "加分")
        for row in sheet.rows:
            row.insert(REMARKS, 10 if row[REMARKS] else None)
        bare = lambda records: with_score_text(records, {k: r["score_text"].split("  ")[0] + "  "
                                                         for k, r in enumerate(records)})
        return {"columns": COLUMNS, "arguments": arguments, "accepted": accepted, "words": list(words),
                "records": bare if "--no-annotation" in arguments else None}
    return change


def remarks_headed_otherwise(sheet):
    sheet.headings[REMARKS] = "说明"
    return {"columns": COLUMNS, "accepted": False,
            "words": ["F 列「说明」有 12 个非空单元格", "--annotation F", "--no-annotation"]}


def rare_names(sheet):
    names = {10: "\U00020BB7" + sheet.rows[10][NAME][1:], 11: sheet.rows[11][NAME][:1] + "\u4DAE"}
    for k, name in names.items():
        sheet.rows[k][NAME] = name
    return {"accepted": True, "words": ["姓名中有基本区以外汉字的记录 2 条", f"第 {sheet.row_of(10)} 行",
                                        "U+20BB7 扩展 B 区", "U+4DAE 扩展 A 区", "SimSun"],
            "records": lambda records: [dict(r, name=names[k]) if k in names else r for k, r in enumerate(records)]}


def row_missing(sheet):
    del sheet.rows[-1]
    return {"accepted": False, "words": ["工作表「成绩表」：共 1344 条记录，应为 1345 条"]}


CASES = [
    ("the roster as it is", lambda sheet: {"accepted": True, "words": ["1345 条记录", "缺考 209 条"]}),
    ("remarks merged over two veterans", merged_remarks),
    ("remarks merged over two veterans, .xls", merged_remarks_xls),
    ("remarks column not named", remarks_not_named),
    ("remarks column headed 加分, not named", remarks_headed_bonus),
    ("remarks column left out", remarks_left_out),
    ("a second bonus column", second_bonus_column),
    ("a second score column", second_score_column),
    ("78.84 formatted 0.0", score_format(78.84, "0.0", False, "显示为「78.8」", "78.84")),
    ("78.8 formatted 0.0_ ", score_format(78.8, "0.0_ ", True)),
    ("60 formatted 0.0", score_format(60, "0.0", True)),
    ("one ID with two names", two_names),
    ("one ID with two tickets", two_tickets),
    ("a ticket number as a number", ticket_as_number(False)),
    ("a ticket number as a number, its leading zero lost", ticket_as_number(True)),
    ("a ticket number padded by its format", zero_padded_ticket),
    ("an ID number as a number", id_as_number),
    ("a title row above the headings", title_row),
    ("a title row, --header-row 2", title_row_named),
    ("columns by letter on a named sheet below a title", columns_by_letter),
    ("a heading not in the header row", heading_missing),
    ("a cover sheet first", cover_sheet),
    ("a cover sheet, --sheet", cover_sheet_named),
    ("saved as .xls", saved_as("xls", "工作表「成绩表」")),
    ("saved as CSV UTF-8", saved_as("csv-utf-8")),
    ("saved as CSV UTF-8 with BOM", saved_as("csv-utf-8-sig")),
    ("saved as CSV GBK with CRLF", saved_as("csv-gbk")),
    ("HTML saved as .xls", saved_as("html", "网页", "另存为", ".xlsx")),
    ("a name of one character", short_name),
    ("a comma in a name", comma_in_a_name),
    ("an absentee with an annotation", absentee_annotated),
    ("a record too few", row_missing),
    ("a 加分 and a 备注 column, neither named", bonus_and_remarks(
        [], False, "F 列「加分」、G 列「备注」都有内容", "--annotation F 或 --annotation G", "--no-annotation")),
    ("a 加分 and a 备注 column, --annotation 备注", bonus_and_remarks(
        ["--annotation", "备注"], True, "警告", "F 列「加分」有 12 个非空单元格")),
    ("a 加分 and a 备注 column, --no-annotation", bonus_and_remarks(["--no-annotation"], True, "警告")),
    ("remarks headed 说明, not named", remarks_headed_otherwise),
    ("names with Extension A and B ideographs", rare_names),
    *shown_text_cases.CASES,
    *file_cases.CASES,
]
