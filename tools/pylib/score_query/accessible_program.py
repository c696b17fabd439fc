"""The program as assistive technology sees it through the AT-SPI bus: its
application, its windows and their controls by role and accessible name.
Import it with the session's bus in the environment."""

import warnings

from score_query.texts import APPLICATION_TITLE, CONFIRM, ID_LABEL, TICKET_LABEL

# Debian's pyatspi calls libatspi functions that newer libatspi marks deprecated.
warnings.filterwarnings("ignore", category=DeprecationWarning, module=r"pyatspi\b")
try:
    import pyatspi
except ImportError:
    pyatspi = None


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



def control(window, role, name):
    """The window's one control of that role and accessible name."""
    matches = controls(window, role, name)
    if len(matches) != 1:
        raise AssertionError(f"{len(matches)} controls {role} named {name!r}")
    return matches[0]


def query(window, id_number, ticket_number):
    """Fills the ID and ticket boxes as a screen reader does and presses
    确    定; tells whether both boxes took their text."""
    filled = [control(window, "text", name).queryEditableText().setTextContents(text)
              for name, text in ((ID_LABEL, id_number), (TICKET_LABEL, ticket_number))]
    press(control(window, "push button", CONFIRM))
    return all(filled)


def message_box(application):
    """The program's shown message box, or None."""
    return top_level(application, APPLICATION_TITLE, "alert")


def shown_names(accessible, role):
    """The accessible names of the shown descendants of that role."""
    return [node.name for node in descendants(accessible, role) if showing(node)]
