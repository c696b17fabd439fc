"""A Wine desktop in a private X server: a fresh Wine prefix whose programs
share one virtual desktop, where Wine draws frames, title bars and close boxes
as Windows does; the probe's view of it (Windows' own); and real mouse and key
input through the X server."""

import json
import shutil
import subprocess
import tempfile
import time

from score_query.test_driver import Skipped, parse_options
from score_query.x_session import XSession, missing_tools, poll

DESKTOP_SIZE = (1024, 768)
WINE_TIMEOUT = 120
DRAG_PAUSE = 0.1


class WineDesktop:
    """Use it as a context manager: leaving it ends Wine and the X session.
    prefix is a folder of the build tree, made afresh and removed on leaving
    (a prefix takes about 700 MB); log_pixels, when given, is the desktop's
    dots per inch; desktop_size, the desktop's width and height."""

    def __init__(self, wine_run, prefix, probe, log_pixels=None, desktop_size=DESKTOP_SIZE):
        self.wine_run = wine_run
        self.log_pixels = log_pixels
        self.desktop_size = desktop_size
        self.windowed = False
        self.prefix = prefix
        self.probe_program = probe
        # The X session's screen holds the desktop window and openbox's frame round it.
        self.session = XSession(desktop_size[0] + 100, desktop_size[1] + 100,
                                settings={"QT_QPA_PLATFORM": "windows"})
        self.origin = None

    def __enter__(self):
        shutil.rmtree(self.prefix, ignore_errors=True)
        self.session.__enter__()
        try:
            self.configure(self.log_pixels)
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        self.wineserver("-k")
        self.session.__exit__(*exc)
        shutil.rmtree(self.prefix, ignore_errors=True)
        return False

    def configure(self, log_pixels=None, windowed=False):
        """Windows' display scale (144 is 150 %; None is 96) and the desktop,
        or with windowed Wine's windowed mode: each Windows window an X window
        of its own, framed by openbox. Wine reads both as its server starts,
        so the server is started again; no program of the prefix may run."""
        self.wine("reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
                  "/d", str(log_pixels or 96), "/f")
        if windowed:
            self.wine("reg", "delete", r"HKCU\Software\Wine\Explorer", "/v", "Desktop", "/f", check=False)
        else:
            self.wine("reg", "add", r"HKCU\Software\Wine\Explorer", "/v", "Desktop", "/d", "Default", "/f")
            self.wine("reg", "add", r"HKCU\Software\Wine\Explorer\Desktops", "/v", "Default",
                      "/d", f"{self.desktop_size[0]}x{self.desktop_size[1]}", "/f")
        self.windowed = windowed
        self.origin = None
        self.wineserver("-k")
        self.wineserver("-p")

    def wineserver(self, option):
        subprocess.run(["wineserver", option], env={**self.session.env, "WINEPREFIX": self.prefix},
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=WINE_TIMEOUT, check=False)

    def command(self, program, *arguments):
        return [self.wine_run, self.prefix, "", program, *arguments]

    def wine(self, program, *arguments, check=True):
        """Runs a Windows program to its end; returns its status and output."""
        # Files, not pipes: Wine's own processes, started on the way, may keep
        # a pipe open long after the program has ended.
        with tempfile.TemporaryFile() as output, tempfile.TemporaryFile() as errors:
            status = subprocess.run(self.command(program, *arguments), env=self.session.env,
                                    stdin=subprocess.DEVNULL, stdout=output, stderr=errors,
                                    timeout=WINE_TIMEOUT, check=False).returncode
            output.seek(0)
            errors.seek(0)
            text, error_text = output.read().decode(errors="replace"), errors.read().decode(errors="replace")
        if check and status != 0:
            raise RuntimeError(f"{program} {' '.join(arguments)} ended with {status}: {error_text}")
        return status, text

    def start(self, program, log_name="program"):
        return self.session.start(self.command(program), log_name)

    def probe(self, *arguments):
        status, output = self.wine(self.probe_program, *arguments, check=False)
        return json.loads(output) if status == 0 and output.strip() else None

    def windows(self):
        return self.probe("windows")["windows"]

    def screen(self):
        return tuple(self.probe("windows")["screen"])

    def window(self, title, timeout=10):
        """The visible window TITLE, once there is exactly one, else None."""
        def single():
            found = [window for window in self.windows() if window["title"] == title]
            return found[0] if len(found) == 1 else None
        return poll(single, timeout, interval=0.2)

    def desktop_origin(self):
        """Where the desktop's top-left corner is on the X screen."""
        if self.windowed:
            return (0, 0)
        if self.origin is None:
            def find():
                output = self.session.run("xdotool", "search", "--name", "Wine desktop")
                return output.split()[0] if output.split() else None
            window_id = poll(find, 20, interval=0.2)
            if window_id is None:
                raise RuntimeError("no Wine desktop window")
            info = self.session.run("xwininfo", "-id", window_id, check=True)
            fields = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
            self.origin = (int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"]))
        return self.origin

    def xdotool(self, *arguments):
        self.session.run("xdotool", *arguments, check=True)

    def point(self, x, y):
        left, top = self.desktop_origin()
        return str(left + x), str(top + y)

    def click(self, x, y):
        """A real click at desktop coordinates."""
        self.xdotool("mousemove", *self.point(x, y), "click", "1")

    def drag(self, start, end, steps=10):
        """A held drag at a hand's pace: the pointer is at the grab point before
        the button goes down, and each step has a moment before the next (sent
        at once, on a busy machine, the window once ended a step too far)."""
        self.xdotool("mousemove", *self.point(*start))
        time.sleep(DRAG_PAUSE)
        self.xdotool("mousedown", "1")
        time.sleep(DRAG_PAUSE)
        for step in range(1, steps + 1):
            self.xdotool("mousemove", *self.point(start[0] + (end[0] - start[0]) * step // steps,
                                                  start[1] + (end[1] - start[1]) * step // steps))
            time.sleep(DRAG_PAUSE / 5)
        time.sleep(DRAG_PAUSE)
        self.xdotool("mouseup", "1")

    def type(self, text):
        self.xdotool("type", "--delay", "30", text)

    def keys(self, *keys):
        self.xdotool("key", "--delay", "50", *keys)

    def copied_text(self, *keys):
        """What the keys put on the Windows clipboard, or None when nothing."""
        self.probe("clipboard-clear")
        self.keys(*keys)
        return poll(lambda: self.probe("clipboard"), 2, interval=0.2)

    def screenshot(self, path):
        self.session.run("import", "-window", "root", path, check=True)


def parse_arguments(required, optional=(), tools=()):
    """The test driver's options (those named in required must be given) and
    what is left for unittest. Raises Skipped when one of Wine's or the X
    session's tools, or one of tools, is missing."""
    arguments, unittest_argv = parse_options(required, optional)
    missing = missing_tools("wine", "wineserver", "xdotool", "xwininfo", *tools)
    if missing:
        raise Skipped(f"{', '.join(missing)} not installed")
    return arguments, unittest_argv
