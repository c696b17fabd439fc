"""A private X server (Xvfb) with a real window manager, and a way to run
programs and command-line tools on it. As a command, it runs one command in
such a session and exits with its status, or 77 when a piece of the session is
not installed:

    python3 -m score_query.x_session [--size WIDTHxHEIGHT] [--window-manager NAME]
        [--session-bus | --accessibility] -- COMMAND [ARGUMENT...]
    python3 -m score_query.x_session --list-window-managers
"""

import argparse
import ctypes
import ctypes.util
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass

SESSION_TOOLS = ("Xvfb", "xprop")


@dataclass(frozen=True)
class WindowManager:
    """How a window manager runs on a bare X server, without a desktop
    session around it or a session manager. config_variable names the
    setting through which it takes its configuration folder where
    XDG_CONFIG_HOME does not reach it; settings are added to its environment.
    A compositing one is ready only once it owns the compositing selection."""
    command: tuple[str, ...]
    config_variable: str | None = None
    settings: tuple[tuple[str, str], ...] = ()
    compositing: bool = False

    @property
    def executable(self):
        return self.command[0]


# Xvfb has no GPU: the compositors draw with Mesa's software renderer.
SOFTWARE_GL = (("LIBGL_ALWAYS_SOFTWARE", "1"),)
# xfwm4 and metacity composite as they do by default on a desktop; openbox
# and icewm have no compositor.
WINDOW_MANAGERS = {
    "openbox": WindowManager(("openbox", "--sm-disable")),
    "xfwm4": WindowManager(("xfwm4", "--replace", "--compositor=on", "--sm-client-disable"), settings=SOFTWARE_GL,
                           compositing=True),
    "metacity": WindowManager(("metacity", "--replace", "--sm-disable", "--composite"), settings=SOFTWARE_GL,
                              compositing=True),
    "icewm": WindowManager(("icewm", "--replace"), config_variable="ICEWM_PRIVCFG"),
    "mutter": WindowManager(("mutter", "--x11", "--replace", "--sm-disable"), settings=SOFTWARE_GL, compositing=True),
    # KWin is a Qt program itself.
    "kwin_x11": WindowManager(("kwin_x11", "--replace"), settings=(("QT_QPA_PLATFORM", "xcb"), *SOFTWARE_GL),
                              compositing=True),
}
A11Y_BUS = "org.a11y.Bus"
TOOL_TIMEOUT = 10
STARTUP_TIMEOUT = 15
STOP_TIMEOUT = 5
# Settings of the caller's desktop that must not reach into the session.
INHERITED = ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME", "XAUTHORITY")


def missing_tools(*more_tools, window_manager="openbox"):
    """The session's tools, its window manager and more_tools that are not installed."""
    tools = (*SESSION_TOOLS, *([WINDOW_MANAGERS[window_manager].executable] if window_manager else []), *more_tools)
    return [tool for tool in tools if shutil.which(tool) is None]


def selection_owned(display, selection):
    """Whether a client of display owns selection; the X tools do not tell."""
    xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XGetSelectionOwner.restype = ctypes.c_ulong
    xlib.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    connection = xlib.XOpenDisplay(display.encode())
    if not connection:
        raise RuntimeError(f"cannot open display {display}")
    try:
        return xlib.XGetSelectionOwner(connection, xlib.XInternAtom(connection, selection.encode(), False)) != 0
    finally:
        xlib.XCloseDisplay(connection)


class MissingPiece(RuntimeError):
    """A part of the session is not installed."""


def poll(condition, timeout, interval=0.05):
    """Calls condition until it returns something truthy and returns that, or
    returns None once timeout seconds have passed."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= deadline:
            return None
        time.sleep(interval)


def stop_process(process):
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(STOP_TIMEOUT)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def read_line(read_end, process, what):
    text = b""
    deadline = time.monotonic() + STARTUP_TIMEOUT
    while not text.endswith(b"\n"):
        remaining = deadline - time.monotonic()
        if remaining <= 0 or process.poll() is not None:
            raise RuntimeError(f"{what} did not start")
        if select.select([read_end], [], [], remaining)[0]:
            chunk = os.read(read_end, 256)
            if not chunk:
                raise RuntimeError(f"{what} closed its pipe before it was ready")
            text += chunk
    return text.decode().strip()


class XSession:
    """Xvfb on a display number it picks itself, managed by window_manager
    (openbox unless told; with None, by none until start_window_manager).
    unset names more settings of the caller's to leave out of env, settings
    are added to it. With session_bus the session has a D-Bus session bus of
    its own, as on a desktop; with accessibility, also the bus on which
    assistive technology can see its programs. server, when given, makes the
    X server's command line in place of Xvfb's from the descriptor on which it
    tells its display and a folder of the session's own. Use it as a context
    manager: leaving it stops everything it started."""

    def __init__(self, width, height, unset=(), settings=None, window_manager="openbox", session_bus=False,
                 accessibility=False, server=None):
        self.width = width
        self.height = height
        self.window_manager = window_manager
        self._session_bus = session_bus or accessibility
        self._accessibility = accessibility
        self._unset = (*INHERITED, *unset)
        if self._session_bus:
            self._unset += ("AT_SPI_BUS_ADDRESS", "DBUS_SESSION_BUS_ADDRESS")
        self._settings = settings or {}
        self._server = server
        self.env = None
        self._workdir = None
        self._processes = []

    def __enter__(self):
        try:
            self._workdir = tempfile.TemporaryDirectory(prefix="x-session-")
            self._prepare_environment()
            # -displayfd lets the server take the first free display and tell
            # which once it accepts connections: no race with parallel sessions.
            display = self.start_reporting(
                lambda fd: self._server(fd, self._workdir.name) if self._server else [
                    "Xvfb", "-displayfd", str(fd), "-screen", "0", f"{self.width}x{self.height}x24",
                    "-nolisten", "tcp", "-noreset"], "xvfb")
            self.env["DISPLAY"] = f":{display}"
            # The window manager finds the bus as it would in a desktop session.
            if self._session_bus:
                self._start_session_bus()
            if self._accessibility:
                self._start_accessibility_bus()
            if self.window_manager:
                self.start_window_manager(self.window_manager)
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        for process in reversed(self._processes):
            stop_process(process)
        self._processes.clear()
        if self._workdir is not None:
            self._workdir.cleanup()
            self._workdir = None
        return False

    def _prepare_environment(self):
        private_dir = os.path.join(self._workdir.name, "runtime")
        os.mkdir(private_dir, 0o700)
        self.env = {key: value for key, value in os.environ.items() if key not in self._unset}
        self.env.update({
            "QT_QPA_PLATFORM": "xcb",
            # xprop decodes window names in the locale's encoding.
            "LC_ALL": "C.UTF-8",
            # No user settings of a window manager or of the desktop reach the session.
            "XDG_CONFIG_HOME": self._config_dir(),
            "XDG_RUNTIME_DIR": private_dir,
            **self._settings,
        })
        if self._accessibility:
            # The bridge then needs no desktop setting that turns it on.
            self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"

    def _session_bus_call(self, destination, path, method):
        return self.run("dbus-send", "--session", "--print-reply", f"--dest={destination}", path, method)

    def _config_dir(self):
        return os.path.join(self._workdir.name, "config")

    def _start_session_bus(self):
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self.start_reporting(
            lambda fd: ["dbus-daemon", "--session", "--nofork", f"--print-address={fd}"], "session-bus")

    def _start_accessibility_bus(self):
        activatable = self._session_bus_call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                             "org.freedesktop.DBus.ListActivatableNames")
        if f'"{A11Y_BUS}"' not in activatable:
            raise MissingPiece(f"the session bus cannot start {A11Y_BUS}: at-spi2-core is not installed")
        # Asking for the address starts the bus launcher, a child of the
        # session bus that ends with it.
        if not poll(lambda: "unix:" in self._session_bus_call(A11Y_BUS, "/org/a11y/bus", "org.a11y.Bus.GetAddress"),
                    STARTUP_TIMEOUT):
            raise RuntimeError("the AT-SPI bus did not come up")

    def start_window_manager(self, name, replace=False):
        """Starts the window manager, in place of the running one with
        replace, and returns its process once it manages the screen."""
        self.window_manager = name
        entry = WINDOW_MANAGERS[name]
        settings = dict(entry.settings)
        if entry.config_variable:
            settings[entry.config_variable] = os.path.join(self._config_dir(), name)
        command = [*entry.command, *(["--replace"] if replace and "--replace" not in entry.command else [])]
        previous = self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK")
        # A window manager killed leaves its check window's id on the root,
        # and the server may give the one started next that very id again.
        previous_alive = self._names_live_check_window(previous)
        window_manager = self.start(command, name, settings)

        def managing():
            if window_manager.poll() is not None:
                raise RuntimeError(f"{name} exited at start-up:\n{self.log_text(name)}")
            # KWin takes seconds after the first to set up its compositor and
            # frames; a window mapped before then is framed late.
            check = self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK")
            return ((check != previous or not previous_alive) and self._names_live_check_window(check)
                    and (not entry.compositing or selection_owned(self.env["DISPLAY"], "_NET_WM_CM_S0")))

        if not poll(managing, STARTUP_TIMEOUT):
            raise RuntimeError(f"{name} did not take over the screen:\n{self.log_text(name)}")
        return window_manager

    def _names_live_check_window(self, root_check):
        """Whether the root's _NET_SUPPORTING_WM_CHECK (xprop's answer) names a
        window that exists and names itself, as a running window manager's does."""
        if "window id #" not in root_check:
            return False
        window = root_check.split("#", 1)[1].split()[0]
        own = self.run("xprop", "-id", window, "_NET_SUPPORTING_WM_CHECK")
        return "window id #" in own and own.split("#", 1)[1].split()[0] == window

    def _log(self, name):
        return open(os.path.join(self._workdir.name, f"{name}.log"), "wb")

    def start(self, command, log_name, settings=None, env=None):
        """Starts command in the session, with settings added to its
        environment (env, or the session's); it is stopped with the session
        at the latest. Like every process of the session it has a process
        group of its own: a Ctrl+C in the terminal reaches the session's
        command alone, which ends before the servers it needs."""
        with self._log(log_name) as log:
            process = subprocess.Popen(command, env={**(env or self.env), **(settings or {})},
                                       stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                                       process_group=0)
        self._processes.append(process)
        return process

    def start_reporting(self, command_for_fd, log_name):
        """Starts a server that writes one line, its address, to the file
        descriptor it is given, and returns that line. command_for_fd makes
        the command line from the descriptor's number."""
        read_end, write_end = os.pipe()
        try:
            with self._log(log_name) as log:
                process = subprocess.Popen(command_for_fd(write_end), pass_fds=(write_end,), env=self.env,
                                           stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                                           process_group=0)
            self._processes.append(process)
            os.close(write_end)
            write_end = None
            return read_line(read_end, process, log_name)
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)

    def log_text(self, log_name):
        with open(os.path.join(self._workdir.name, f"{log_name}.log"), encoding="utf-8",
                  errors="replace") as log:
            return log.read()

    def all_logs(self, leave_out=()):
        """Every log of the session but those named in leave_out, each under
        its name, for a failure report."""
        names = sorted(name[:-len(".log")] for name in os.listdir(self._workdir.name)
                       if name.endswith(".log") and name[:-len(".log")] not in leave_out)
        return "\n".join(f"--- {name}.log\n{self.log_text(name)}" for name in names)

    def run(self, *command, check=False):
        """Runs a tool in the session and returns its standard output. Asking
        about a window that has gone is no error unless check is set."""
        return run_tool(self.env, command, check)


def run_tool(env, command, check):
    result = subprocess.run(command, env=env, capture_output=True, text=True, timeout=TOOL_TIMEOUT, check=False)
    if check and result.returncode != 0:
        raise RuntimeError(f"{' '.join(command)} failed: {result.stderr.strip()}")
    return result.stdout


SKIP = 77
# A shell's statuses of a command stopped by Ctrl+C or asked to end, and Python's.
STOPPED = (128 + signal.SIGINT, 128 + signal.SIGTERM, -signal.SIGINT, -signal.SIGTERM)


def main():
    parser = argparse.ArgumentParser(description="Runs COMMAND in a private X session.")
    parser.add_argument("--size", default="1280x1024", help="the screen's WIDTHxHEIGHT")
    parser.add_argument("--window-manager", choices=[*sorted(WINDOW_MANAGERS), "none"], default="openbox")
    buses = parser.add_mutually_exclusive_group()
    buses.add_argument("--session-bus", action="store_true", help="a D-Bus session bus, as on a desktop")
    buses.add_argument("--accessibility", action="store_true", help="a session bus with the AT-SPI bus on it")
    parser.add_argument("--list-window-managers", action="store_true", help="print their names, one a line")
    parser.add_argument("command", nargs="*")
    arguments = parser.parse_args()
    if arguments.list_window_managers:
        print("\n".join(WINDOW_MANAGERS))
        return 0
    if not arguments.command:
        parser.error("no COMMAND given")
    window_manager = None if arguments.window_manager == "none" else arguments.window_manager
    buses = ("dbus-daemon", "dbus-send") if arguments.accessibility else ("dbus-daemon",) if arguments.session_bus else ()
    missing = missing_tools(*buses, window_manager=window_manager)
    if missing:
        print(f"not installed: {' '.join(missing)}", file=sys.stderr)
        return SKIP
    width, height = map(int, arguments.size.split("x"))
    try:
        with XSession(width, height, window_manager=window_manager, session_bus=arguments.session_bus,
                      accessibility=arguments.accessibility) as session:
            command = subprocess.Popen(arguments.command, env=session.env)
            # Ctrl+C is the command's to answer, as a shell leaves it to its foreground job.
            previous_handler = signal.signal(signal.SIGINT, lambda *_: None)
            try:
                status = command.wait()
            finally:
                signal.signal(signal.SIGINT, previous_handler)
            # A command ended by Ctrl+C, or asked to end, needs no report.
            if status not in (0, SKIP, *STOPPED):
                print(session.all_logs(), file=sys.stderr)
            return status
    except MissingPiece as missing_piece:
        print(missing_piece, file=sys.stderr)
        return SKIP


if __name__ == "__main__":
    sys.exit(main())
