"""The program as assistive technology sees it through the AT-SPI bus: its
application, its windows and their controls by role and accessible name.
Import it with the session's bus in the environment."""

import csv
import warnings

# Debian's pyatspi calls libatspi functions that newer libatspi marks deprecated.
warnings.filterwarnings("ignore", category=DeprecationWarning, module=r"pyatspi\b")
try:
    import pyatspi
except ImportError:
    pyatspi = None

WINDOW_TITLE = "2019年雁原事业单位公开招聘工作人员笔试成绩查询软件"
APPLICATION_TITLE = "成绩查询"
MISS_MESSAGE = "身份证号或准考证号错误，请重新输入！"
ID_BOX, TICKET_BOX, NAME_BOX, SCORE_BOX = "身份证号：", "准考证号：", "姓    名：", "成    绩："
CONFIRM, CONTINUE, EXIT, INSTRUCTIONS = "确    定", "继续查询", "退    出", "软件使用说明"


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def focused(accessible):
    return accessible.getState().contains(pyatspi.STATE_FOCUSED)


def children(accessible):
    return [child for child in accessible if child is not None]


def descendants(accessible, role):
    return pyatspi.findAllDescendants(accessible, lambda node: node.getRoleName() == role)


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def press(accessible):
    action = accessible.queryAction()
    names = [action.getName(index) for index in range(action.nActions)]
    action.doAction(names.index("Press"))


def application_of(pid):
    for application in children(pyatspi.Registry.getDesktop(0)):
        if application.get_process_id() == pid:
            return application
    return None


def top_level(application, name, role=None):
    """The application's shown top-level window of that name (and role), or None."""
    for window in children(application):
        if window.name == name and (role is None or window.getRoleName() == role) and showing(window):
            return window
    return None


def controls(window, role, name):
    return [child for child in children(window) if (child.getRoleName(), child.name) == (role, name)]


def focused_control(window):
    """(role, name) of the window's control that has the keyboard focus, or None."""
    having_focus = [(child.getRoleName(), child.name) for child in children(window) if focused(child)]
    return having_focus[0] if len(having_focus) == 1 else None


def read_roster(path):
    """The roster's records, as the candidates would type them."""
    with open(path, encoding="utf-8-sig", newline="") as file:
        return list(csv.DictReader(file))
