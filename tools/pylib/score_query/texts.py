"""The texts the program shows, as a user reads them."""

WINDOW_TITLE = "2019年雁原事业单位公开招聘工作人员笔试成绩查询软件"
PANEL_TITLE = "软件使用说明"
# The title of the program's message boxes.
APPLICATION_TITLE = "成绩查询"
MISS_MESSAGE = "身份证号或准考证号错误，请重新输入！"
OK_BUTTON = "确定"

# The labels before the four boxes, which are also the boxes' accessible names.
ID_LABEL, TICKET_LABEL, NAME_LABEL, SCORE_LABEL = "身份证号：", "准考证号：", "姓    名：", "成    绩："
CONFIRM, CONTINUE, EXIT, INSTRUCTIONS = "确    定", "继续查询", "退    出", "软件使用说明"
HEADING = "2019年雁原事业单位公开招聘工作人员笔试成绩"
FOOTER = "雁原人社局办公室制"

# The usage text of the instructions panel, one entry a line; the last line,
# which gives a telephone number, is known by its start and end only.
USAGE_LINES = [
    "软件使用说明：",
    "1、本软件只能查询2019年雁原事业单位公开招聘工作人员笔试成绩。",
    "2、查询时，必须输入准考证号和身份证号，二者缺一不可。",
    "3、身份证号如有字母，请输入大写字母。",
]
CONTACT_LINE_START, CONTACT_LINE_END = "在查询过程中，如有疑问请致电", "。"
# Heard, never shown: the notices a screen reader gets as the panel is shown or
# hidden, and after a miss, once both boxes are emptied.
INSTRUCTIONS_SHOWN, INSTRUCTIONS_HIDDEN = "软件使用说明已显示", "软件使用说明已隐藏"
NUMBERS_CLEARED = "身份证号和准考证号已清空"

QUERY_WINDOW_TEXTS = (HEADING, ID_LABEL, TICKET_LABEL, NAME_LABEL, SCORE_LABEL, CONFIRM, CONTINUE, EXIT,
                      INSTRUCTIONS, FOOTER)
