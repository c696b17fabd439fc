"""What the X server and the window manager tell about a program's windows,
read with xdotool, xprop and xwininfo."""

import re
from dataclasses import dataclass

# Bits of _MOTIF_WM_HINTS (Motif's MwmUtil.h).
MWM_HINTS_FUNCTIONS = 1 << 0
MWM_HINTS_DECORATIONS = 1 << 1
MWM_FUNC_ALL, MWM_FUNC_RESIZE, MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE = 1 << 0, 1 << 1, 1 << 3, 1 << 4
MWM_FUNC_EVERY = 0x3e
MWM_DECOR_ALL, MWM_DECOR_MINIMIZE, MWM_DECOR_MAXIMIZE = 1 << 0, 1 << 5, 1 << 6
MWM_DECOR_EVERY = 0x7e


@dataclass(frozen=True)
class Rect:
    left: int
    top: int
    width: int
    height: int

    @property
    def right(self):
        return self.left + self.width

    @property
    def bottom(self):
        return self.top + self.height

    def contains(self, other):
        return (self.left <= other.left and other.right <= self.right and self.top <= other.top
                and other.bottom <= self.bottom)

    def overlaps(self, other):
        return (max(self.left, other.left) < min(self.right, other.right)
                and max(self.top, other.top) < min(self.bottom, other.bottom))

    def __str__(self):
        return f"{self.width}x{self.height}+{self.left}+{self.top}"


@dataclass(frozen=True)
class MotifHints:
    """The functions and decorations a window asks for, with 'all' spelt out;
    None where the window leaves the choice to the window manager."""
    functions: int | None
    decorations: int | None

    @classmethod
    def parse(cls, values):
        flags, functions, decorations = (values + [0, 0, 0])[:3]

        def effective(asked, flag, all_bit, every):
            if not flags & flag:
                return None
            # With the "all" bit set, the other bits list what is taken away.
            return every & ~asked if asked & all_bit else asked & every

        return cls(effective(functions, MWM_HINTS_FUNCTIONS, MWM_FUNC_ALL, MWM_FUNC_EVERY),
                   effective(decorations, MWM_HINTS_DECORATIONS, MWM_DECOR_ALL, MWM_DECOR_EVERY))


class XWindow:
    """One client window, named by its X id."""

    def __init__(self, session, window_id):
        self.session = session
        self.id = window_id

    def __repr__(self):
        return f"window {self.id:#x}"

    def raw_property(self, name):
        """The text xprop prints after 'NAME =' or 'NAME:', or None when the
        window has no such property (or is gone)."""
        output = self.session.run("xprop", "-id", str(self.id), "-notype", name)
        match = re.match(re.escape(name) + r"(?: = |:)(.*)", output, re.DOTALL)
        if not match or match.group(1).strip() in ("not found.", "no such atom on any window."):
            return None
        return match.group(1).rstrip("\n")

    def text(self, name):
        value = self.raw_property(name)
        if value is None or not (value.startswith('"') and value.endswith('"')):
            return value
        return re.sub(r'\\(["\\])', r"\1", value[1:-1])

    def cardinals(self, name):
        value = self.raw_property(name)
        return None if value is None else [int(number, 0) for number in value.split(",") if number.strip()]

    def atoms(self, name):
        value = self.raw_property(name)
        return None if value is None else [atom.strip() for atom in value.split(",") if atom.strip()]

    def motif_hints(self):
        values = self.cardinals("_MOTIF_WM_HINTS")
        return None if values is None else MotifHints.parse(values)

    def size_hint(self, which):
        """(width, height) of the program's 'minimum' or 'maximum' size hint."""
        value = self.raw_property("WM_NORMAL_HINTS") or ""
        match = re.search(rf"program specified {which} size: (\d+) by (\d+)", value)
        return (int(match.group(1)), int(match.group(2))) if match else None

    def icons(self):
        """_NET_WM_ICON's images as (width, height, [ARGB per pixel])."""
        output = self.session.run("xprop", "-id", str(self.id), "-notype", "-f", "_NET_WM_ICON", "32c",
                                  "_NET_WM_ICON")
        match = re.match(r"_NET_WM_ICON = (.*)", output, re.DOTALL)
        values = [int(number) for number in match.group(1).split(",")] if match else []
        images = []
        while len(values) >= 2:
            width, height = values[:2]
            images.append((width, height, values[2:2 + width * height]))
            values = values[2 + width * height:]
        return images

    def frame_extents(self):
        """(left, right, top, bottom) that the window manager's frame adds."""
        return tuple(self.cardinals("_NET_FRAME_EXTENTS") or (0, 0, 0, 0))

    def _window_info(self):
        output = self.session.run("xwininfo", "-id", str(self.id))
        fields = dict(re.findall(r"^\s*([A-Za-z -]+):\s+(.*)$", output, re.MULTILINE))
        return fields or None

    def exists(self):
        return self._window_info() is not None

    def is_mapped(self):
        info = self._window_info()
        return info is not None and info["Map State"] == "IsViewable"

    def client_rect(self):
        info = self._window_info()
        if info is None:
            raise LookupError(f"{self} is gone")
        return Rect(int(info["Absolute upper-left X"]), int(info["Absolute upper-left Y"]),
                    int(info["Width"]), int(info["Height"]))

    def frame_rect(self):
        """The outer rectangle: the client area and the frame around it. A
        window that stands on the root has no frame, whatever the extents a
        window manager that has gone left on it say."""
        client = self.client_rect()
        if self.top_level().id == self.id:
            return client
        left, right, top, bottom = self.frame_extents()
        return Rect(client.left - left, client.top - top, client.width + left + right,
                    client.height + top + bottom)

    def top_level(self):
        """The window's ancestor among the root's children: the window
        manager's frame, or the window itself where nothing framed it."""
        window_id = self.id
        while True:
            output = self.session.run("xwininfo", "-tree", "-id", str(window_id))
            root = re.search(r"Root window id: (0x[0-9a-f]+)", output)
            parent = re.search(r"Parent window id: (0x[0-9a-f]+)", output)
            if not (root and parent):
                raise LookupError(f"{self} is gone")
            if parent.group(1) == root.group(1):
                return XWindow(self.session, window_id)
            window_id = int(parent.group(1), 16)

    def click_at(self, x, y):
        """A real click (through the X server's input) at client coordinates."""
        client = self.client_rect()
        self.session.run("xdotool", "mousemove", str(client.left + x), str(client.top + y),
                         "click", "1", check=True)


def windows_of(session, pid):
    output = session.run("xdotool", "search", "--pid", str(pid))
    return [XWindow(session, int(window_id)) for window_id in output.split()]


def windows_named(session, pid, name):
    return [window for window in windows_of(session, pid) if window.text("_NET_WM_NAME") == name]


def stacking_order(session, shown_only=False):
    """The ids of the root's children from the bottom of the stack to the top;
    with shown_only, of those only that are mapped and can be seen (not
    input-only)."""
    output = session.run("xwininfo", "-root", "-children")
    # xwininfo lists the children from the top of the stack down.
    order = [int(window_id, 16) for window_id in re.findall(r"^\s+(0x[0-9a-f]+) ", output, re.MULTILINE)][::-1]
    if not shown_only:
        return order

    def shown(window_id):
        info = XWindow(session, window_id)._window_info()
        return info is not None and info["Map State"] == "IsViewable" and info["Class"] == "InputOutput"

    return [window_id for window_id in order if shown(window_id)]


def screen_rect(session):
    output = session.run("xwininfo", "-root")
    width = re.search(r"^\s*Width:\s+(\d+)", output, re.MULTILINE)
    height = re.search(r"^\s*Height:\s+(\d+)", output, re.MULTILINE)
    return Rect(0, 0, int(width.group(1)), int(height.group(1)))
