"""The texts the program shows, as a user reads them, from the tests' oracle."""

from score_query.oracle import CONTROLS, ORACLE

_TEXTS = ORACLE["texts"]
WINDOW_TITLE = _TEXTS["window_title"]
PANEL_TITLE = _TEXTS["panel_title"]
# The title of the program's message boxes.
APPLICATION_TITLE = _TEXTS["message_title"]
MISS_MESSAGE = _TEXTS["miss_message"]
OK_BUTTON = _TEXTS["ok_button"]

# The labels before the four boxes, which are also the boxes' accessible names.
ID_LABEL, TICKET_LABEL, NAME_LABEL, SCORE_LABEL = (CONTROLS[name]["text"] for name in ("Label1", "Label2", "Label3",
                                                                                         "Label4"))
CONFIRM, CONTINUE, EXIT, INSTRUCTIONS = (CONTROLS[name]["text"] for name in ("Command3", "Command1", "Command2",
                                                                               "Command4"))
HEADING, FOOTER = CONTROLS["Label5"]["text"], CONTROLS["Label8"]["text"]

# The usage text of the instructions panel, one entry a line; the last line,
# which gives a telephone number, is known by its start and end only.
USAGE_LINES = ORACLE["usage"]["lines"]
CONTACT_LINE_START, CONTACT_LINE_END = ORACLE["usage"]["contact_line_start"], ORACLE["usage"]["contact_line_end"]
# Heard, never shown: the notices a screen reader gets as the panel is shown or
# hidden, and after a miss, once both boxes are emptied.
INSTRUCTIONS_SHOWN, INSTRUCTIONS_HIDDEN = _TEXTS["instructions_shown"], _TEXTS["instructions_hidden"]
NUMBERS_CLEARED = _TEXTS["numbers_cleared"]

QUERY_WINDOW_TEXTS = (HEADING, ID_LABEL, TICKET_LABEL, NAME_LABEL, SCORE_LABEL, CONFIRM, CONTINUE, EXIT,
                      INSTRUCTIONS, FOOTER)
