"""A private X server (Xvfb) with a real window manager (openbox, xfwm4,
metacity or icewm), and a way to run programs and command-line tools on it."""

import os
import select
import shutil
import subprocess
import tempfile
import time

SESSION_TOOLS = ("Xvfb", "xprop")
# How each window manager runs on a bare X server, without a desktop session
# around it, a session manager or a compositor.
WINDOW_MANAGERS = {
    "openbox": ("openbox", "--sm-disable"),
    "xfwm4": ("xfwm4", "--replace", "--compositor=off", "--sm-client-disable"),
    "metacity": ("metacity", "--replace", "--sm-disable", "--compositor=none"),
    "icewm": ("icewm", "--replace"),
}
A11Y_BUS = "org.a11y.Bus"
TOOL_TIMEOUT = 10
STARTUP_TIMEOUT = 15
STOP_TIMEOUT = 5
# Settings of the caller's desktop that must not reach into the session.
INHERITED = ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME", "XAUTHORITY")


def missing_tools(*more_tools, window_manager="openbox"):
    """The session's tools, its window manager and more_tools that are not installed."""
    tools = (*SESSION_TOOLS, WINDOW_MANAGERS[window_manager][0], *more_tools)
    return [tool for tool in tools if shutil.which(tool) is None]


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
    are added to it. With accessibility the session has a bus of its own on
    which assistive technology can see its programs. Use it as a context
    manager: leaving it stops everything it started."""

    def __init__(self, width, height, unset=(), settings=None, window_manager="openbox", accessibility=False):
        self.width = width
        self.height = height
        self.window_manager = window_manager
        self._accessibility = accessibility
        self._unset = (*INHERITED, *unset)
        if accessibility:
            self._unset += ("AT_SPI_BUS_ADDRESS", "DBUS_SESSION_BUS_ADDRESS")
        self._settings = settings or {}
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
                lambda fd: ["Xvfb", "-displayfd", str(fd), "-screen", "0", f"{self.width}x{self.height}x24",
                            "-nolisten", "tcp", "-noreset"], "xvfb")
            self.env["DISPLAY"] = f":{display}"
            # The window manager finds the bus as it would in a desktop session.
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
        config_dir = os.path.join(self._workdir.name, "config")
        self.env.update({
            "QT_QPA_PLATFORM": "xcb",
            # xprop decodes window names in the locale's encoding.
            "LC_ALL": "C.UTF-8",
            # No user settings of a window manager or of the desktop reach the session.
            "XDG_CONFIG_HOME": config_dir,
            "XDG_RUNTIME_DIR": private_dir,
            "ICEWM_PRIVCFG": os.path.join(config_dir, "icewm"),
            **self._settings,
        })
        if self._accessibility:
            # The bridge then needs no desktop setting that turns it on.
            self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"

    def _session_bus_call(self, destination, path, method):
        return self.run("dbus-send", "--session", "--print-reply", f"--dest={destination}", path, method)

    def _start_accessibility_bus(self):
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self.start_reporting(
            lambda fd: ["dbus-daemon", "--session", "--nofork", f"--print-address={fd}"], "session-bus")
        activatable = self._session_bus_call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                             "org.freedesktop.DBus.ListActivatableNames")
        if f'"{A11Y_BUS}"' not in activatable:
            raise MissingPiece(f"the session bus cannot start {A11Y_BUS}: at-spi2-core is not installed")
        # Asking for the address starts the bus launcher, a child of the
        # session bus that ends with it.
        if not poll(lambda: "unix:" in self._session_bus_call(A11Y_BUS, "/org/a11y/bus", "org.a11y.Bus.GetAddress"),
                    STARTUP_TIMEOUT):
            raise RuntimeError("the AT-SPI bus did not come up")

    def start_window_manager(self, name):
        """Starts the window manager and returns once it manages the screen."""
        self.window_manager = name
        window_manager = self.start(list(WINDOW_MANAGERS[name]), name)

        def managing():
            if window_manager.poll() is not None:
                raise RuntimeError(f"{name} exited at start-up:\n{self.log_text(name)}")
            return "window id #" in self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK")

        if not poll(managing, STARTUP_TIMEOUT):
            raise RuntimeError(f"{name} did not take over the screen:\n{self.log_text(name)}")

    def _log(self, name):
        return open(os.path.join(self._workdir.name, f"{name}.log"), "wb")

    def start(self, command, log_name):
        """Starts command in the session; it is stopped with the session at the latest."""
        with self._log(log_name) as log:
            process = subprocess.Popen(command, env=self.env, stdin=subprocess.DEVNULL, stdout=log,
                                       stderr=subprocess.STDOUT)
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
                                           stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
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
        result = subprocess.run(command, env=self.env, capture_output=True, text=True,
                                timeout=TOOL_TIMEOUT, check=False)
        if check and result.returncode != 0:
            raise RuntimeError(f"{' '.join(command)} failed: {result.stderr.strip()}")
        return result.stdout
